// The three target syntaxes of runvane's output passes.
#pragma once

namespace scenery {

enum class OutputSyntax { Scasm = 1, SceneryMaker = 2, BglComp = 3 };

}  // namespace scenery
