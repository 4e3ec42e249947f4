// What IN may be before GDAL sees it: a local regular file, a member of a
// local archive, or a folder (of shapefiles) holding regular files only;
// never a URL, a network file system, a pipe or a device (any of which can
// make a run hang or reach the network).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform.h"

namespace prepdxf {

// False with `problem` set when IN is not to be opened.
bool CheckInputPath(const std::string& path, std::string& problem);

// The local file that holds `path`: the path itself, or for a member of an
// archive (/vsizip/, /vsitar/, /vsigzip/) the archive on disk. Empty when
// there is none.
std::string LocalFileOf(const std::string& path);

// True when one of `files` (GDAL names, archive members included) is the
// file `identity` names.
bool AnyIsFile(const std::vector<std::string>& files,
               const scenery::platform::FileIdentity& identity);

}  // namespace prepdxf
