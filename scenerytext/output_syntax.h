// The three target syntaxes of runvane's output passes.
#pragma once

namespace scenery {

enum class OutputSyntax { Scasm, SceneryMaker, BglComp };

}  // namespace scenery
