// PolylineSwitch: the events of a replay handed to one sink up to a selected
// polyline, and from it on to another: a group cut between two of its
// polylines, for two writers, or for a writer that starts inside it.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "dxf_reader.h"

namespace tarnook {

template <typename First, typename Then>
class PolylineSwitch final : public scenery::PolylineSink {
 public:
  // The first `before` selected polylines go to `first`, the rest to
  // `then`, and `switching` runs just before the first of the rest.
  PolylineSwitch(First& first, Then& then, std::uint64_t before,
                 std::function<void()> switching = nullptr)
      : first_(first), then_(then), left_(before), switching_(std::move(switching)) {}

  void OnPolylineSelected() override {
    if (left_ > 0) {
      --left_;
      first_.OnPolylineSelected();
      return;
    }
    if (!switched_) {
      switched_ = true;
      if (switching_) switching_();
    }
    then_.OnPolylineSelected();
  }
  void OnPolylineBegin() override {
    if (switched_) {
      then_.OnPolylineBegin();
    } else {
      first_.OnPolylineBegin();
    }
  }
  void OnVertex(double x, double y) override {
    if (switched_) {
      then_.OnVertex(x, y);
    } else {
      first_.OnVertex(x, y);
    }
  }
  void OnWholeVertex(std::int32_t x, std::int32_t y) override {
    if (switched_) {
      then_.OnWholeVertex(x, y);
    } else {
      first_.OnWholeVertex(x, y);
    }
  }
  void OnPolylineEnd() override {
    if (switched_) {
      then_.OnPolylineEnd();
    } else {
      first_.OnPolylineEnd();
    }
  }

 private:
  First& first_;
  Then& then_;
  std::uint64_t left_;  // polylines still to go to the first sink
  bool switched_ = false;
  std::function<void()> switching_;
};

// Takes events and writes nothing: the polylines before a part.
class NoPolylines final : public scenery::PolylineSink {
 public:
  void OnPolylineBegin() override {}
  void OnVertex(double, double) override {}
  void OnWholeVertex(std::int32_t, std::int32_t) override {}
  void OnPolylineEnd() override {}
};

}  // namespace tarnook
