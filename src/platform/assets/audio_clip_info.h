// Reads what a sound file says about itself without decoding it: the format and the length.
// The null audio device has no decoder and still needs clip lengths (a star tune lasts exactly its clip).
#pragma once

#include <string>

namespace leap {

struct AudioClipInfo {
  enum Format { Wav, OggVorbis, OggOpus };
  Format format = Wav;
  double seconds = 0;
};

// WAV (RIFF, any sample format: the length comes from the byte rate) and Ogg Vorbis / Opus (the length comes
// from the last page's granule position). False, with *err naming the file and the fault, for anything else or
// a broken header.
bool readAudioClipInfo(const std::string& path, AudioClipInfo* info, std::string* err);

}  // namespace leap
