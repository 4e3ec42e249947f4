// MessageText: the pieces of a console message joined whole. Messages name
// files, and a file name is never cut; output texts are joined by Concat.
// Beside it the line that gives the system's reason for a failed file.
#pragma once

#include <string>
#include <string_view>

#include "platform.h"

namespace scenery {

template <typename... Pieces>
std::string MessageText(const Pieces&... pieces) {
  std::string text;
  text.reserve((std::string_view(pieces).size() + ... + 0));
  (text.append(std::string_view(pieces)), ...);
  return text;
}

// The line after a fatal error that says why the system refused the file;
// empty when it gave no reason. Asked right after the failed call.
inline std::string SystemReasonLine() {
  const std::string reason = platform::LastFailureReason();
  return reason.empty() ? reason : MessageText("The system's reason: ", reason);
}

}  // namespace scenery
