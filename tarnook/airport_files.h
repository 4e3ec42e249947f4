// The files the configuration names: a name that cannot be used (its line
// was cut, or it holds a NUL) ends the run with that file's own fatal error
// and the reason, before any file is opened under it.
#pragma once

#include <string_view>

#include "airport_config.h"
#include "dxf_reader.h"

namespace tarnook {

// The messages of fatal errors 004 and 006, 005 and 008, before the file's name.
inline constexpr std::string_view kCannotOpenInput = "Unable to open Input File ";
inline constexpr std::string_view kCannotOpenOutput = "Unable to open Output File ";
inline constexpr std::string_view kCannotCloseOutput = "Unable to close Output File ";
// Why 005 refuses an Airport file that leads to a file the run reads: after
// the keyword's name.
inline constexpr std::string_view kLeadsToTheCfgFile =
    " leads to the CFG file itself, which the run reads and never replaces.";
inline constexpr std::string_view kLeadsToTheDrawing = " leads to the drawing that ";
inline constexpr std::string_view kWhichTheRunReads =
    " names, which the run reads and never replaces.";

// Ends the run with `code`, `failureText`, the name and the reason when the
// name cannot be used; returns otherwise.
void RefuseUnusableName(const ConfigValue& name, std::string_view code,
                        std::string_view failureText);
// Opens the drawing that INPUT names, or ends the run with fatal error 004.
void OpenAirportDrawing(const AirportSettings& settings, scenery::DxfReader& dxf);

}  // namespace tarnook
