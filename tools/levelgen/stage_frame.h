#pragma once
// StageFrame: the part of the world a stage may use, from the camera framing of its level number.
//
// Below level 299 the camera is at (0, 0) with orthographic size 6 (12 units high); from 299 at (0, -1) with size
// 9. The width assumes a tall phone (9 : 19.5), and the top and bottom keep clear of the level caption and the
// booster bar. Files from 299 to 318 keep the small frame because hidden levels can shift a level below 299 onto
// them (and the shift by 20 of late levels means a file from 319 is always shown wide).

namespace levelgen {

struct StageFrame {
  double left = -2.55;
  double right = 2.55;
  double bottom = -3.9;
  double top = 4.1;
  /// A falling board is gone once its top is below this line.
  double fallLine = -8.0;
  /// Orthographic size of the camera this frame is made for.
  int cameraSize = 6;

  static StageFrame ForLevel(int fileNumber) {
    if (fileNumber < 319) return StageFrame{};
    return StageFrame{-3.8, 3.8, -7.0, 5.0, -12.0, 9};
  }
  bool Inside(double x, double y, double margin = 0) const {
    return x >= left + margin && x <= right - margin && y >= bottom + margin && y <= top - margin;
  }
};

}  // namespace levelgen
