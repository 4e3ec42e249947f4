// The files the CFG file names: a name that cannot be used (its line was cut,
// or it holds a NUL) ends the run with that file's own fatal error and the
// reason, before any file is opened under it.
#pragma once

#include <string_view>

#include "config.h"
#include "dxf_reader.h"

namespace runvane {

// Ends the run with `failureText`, the name when `named`, and the reason,
// when the name cannot be used; returns otherwise.
void RefuseUnusableName(const ConfigValue& name, std::string_view failureText, bool named = true);
// Opens the drawing that INPUT names, or ends the run with its fatal error.
void OpenDrawing(const ConfigSettings& settings, scenery::DxfReader& dxf);

}  // namespace runvane
