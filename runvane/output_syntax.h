// The three target syntaxes of runvane's output passes.
#pragma once

namespace runvane {

enum class OutputSyntax { Scasm, SceneryMaker, BglComp };

}  // namespace runvane
