#pragma once
// SoundDump: writes the synthesised clips as WAV files, each with a picture (waveform over a spectrogram)
// to look at what cannot be listened to on a build machine.

#include <filesystem>

namespace artdump {

class SoundDump {
 public:
  /// Writes every clip into `folder`; prints the synthesis time. False when a file could not be written.
  static bool Write(const std::filesystem::path& folder);
};

}  // namespace artdump
