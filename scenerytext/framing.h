// The frame of every output file: banner, copied header and footer files,
// trailer; and the completion signal both programs end with.
#pragma once

#include <string_view>

#include "civil_time.h"
#include "output_file.h"
#include "short_text.h"

namespace scenery {

// How a program ends its run on a named failure; never returns.
using FailureRoutine = void (*)(const ShortText& message);

enum class InsertedFile { Header, Footer };

// The title of every banner, which runvane also shows on the console.
inline constexpr std::string_view kBannerTitle =
    "Runvane - Dxf to SCASM/AirPort/SM Translator version 1.5b/Pmode";

// The five-line banner, dated with the system clock (or `now`).
void WriteBanner(OutputFile& out);
void WriteBanner(OutputFile& out, const CivilTime& now);
// Copies the named file between a separator line and empty lines.
void InsertTextFile(OutputFile& out, std::string_view kindWord, std::string_view fileName,
                    InsertedFile which, FailureRoutine fail);
// Writes the closing line and closes the file.
void WriteTrailer(OutputFile& out, std::string_view kindWord, std::string_view outputName,
                  FailureRoutine fail);
// Two tones (none in a batch run), then "Done!" in light grey.
void CompletionSignal();

}  // namespace scenery
