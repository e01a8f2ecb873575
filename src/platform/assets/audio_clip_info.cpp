/*
 * Works out the format and length of a sound file from its headers, without decoding any audio.
 * readAudioClipInfo picks the reader by the first 12 bytes. For WAV the length is the size of the
 * data chunk divided by the byte rate; for Ogg it is the sample position on the last page divided
 * by the sample rate. Every failure goes through fail, which returns false so that callers can
 * return its result directly.
 */
#include "platform/assets/audio_clip_info.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace leap {

namespace {

// Built byte by byte, so the result does not depend on the byte order or alignment of the machine:
// 44 AC 00 00 in hex gives 44100.
uint32_t le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }
uint64_t le64(const unsigned char* p) { return uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32; }

bool fail(std::string* err, const std::string& path, const char* what) {
  if (err) *err = path + ": " + what;
  return false;
}

bool readWav(std::ifstream& f, uint64_t fileSize, const std::string& path, AudioClipInfo* info, std::string* err) {
  uint32_t byteRate = 0;
  uint64_t pos = 12;
  // Requiring room for the 8-byte chunk header also keeps body within the file, so fileSize - body
  // below cannot wrap around.
  while (pos + 8 <= fileSize) {
    unsigned char h[8];
    f.seekg(std::streamoff(pos));
    if (!f.read(reinterpret_cast<char*>(h), 8)) break;
    uint64_t size = le32(h + 4);
    uint64_t body = pos + 8;
    if (std::memcmp(h, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !f.read(reinterpret_cast<char*>(fmt), 16))
        return fail(err, path, "WAV format chunk is too short");
      byteRate = le32(fmt + 8);
      if (byteRate == 0 || le16(fmt + 2) == 0)
        return fail(err, path, "WAV format chunk has no channels or byte rate");
    } else if (std::memcmp(h, "data", 4) == 0) {
      if (byteRate == 0) return fail(err, path, "WAV data comes before its format chunk");
      // Streamed or cut-off files claim more data than there is.
      uint64_t avail = fileSize - body;
      info->format = AudioClipInfo::Wav;
      // With a byte rate of 176400, a chunk that claims 352800 bytes when 88200 are left gives 0.5
      // s, not 2 s.
      info->seconds = double(std::min(size, avail)) / double(byteRate);
      return true;
    }
    // A chunk of 5 bytes moves on by 6. Without the padding byte, each later header would be read
    // one byte off.
    pos = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return fail(err, path, "WAV file has no sound data");
}

// Parses one page header at p (n bytes available). Returns the header+segment table length, 0 if not a page.
size_t pageHeader(const unsigned char* p, size_t n, uint64_t* granule, uint32_t* serial, size_t* bodyLen) {
  // The fixed part of a page header is 27 bytes; its last byte counts the table entries that
  // follow, and their sum is the body length.
  if (n < 27 || std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return 0;
  size_t segs = p[26];
  if (n < 27 + segs) return 0;
  size_t body = 0;
  for (size_t i = 0; i < segs; ++i) body += p[27 + i];
  *granule = le64(p + 6);
  *serial = le32(p + 14);
  *bodyLen = body;
  return 27 + segs;
}

bool readOgg(std::ifstream& f, uint64_t fileSize, const std::string& path, AudioClipInfo* info, std::string* err) {
  std::vector<unsigned char> head(size_t(std::min<uint64_t>(fileSize, 4096)));
  f.seekg(0);
  f.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
  uint64_t granule = 0;
  uint32_t serial = 0;
  size_t body = 0;
  size_t hl = pageHeader(head.data(), head.size(), &granule, &serial, &body);
  // The whole first page must lie in the bytes read, because the codec header is taken straight
  // from its body.
  if (hl == 0 || hl + body > head.size()) return fail(err, path, "Ogg first page is broken");
  const unsigned char* pkt = head.data() + hl;
  double rate = 0;
  uint64_t preSkip = 0;
  if (body >= 16 && pkt[0] == 1 && std::memcmp(pkt + 1, "vorbis", 6) == 0) {
    info->format = AudioClipInfo::OggVorbis;
    rate = le32(pkt + 12);
  } else if (body >= 19 && std::memcmp(pkt, "OpusHead", 8) == 0) {
    info->format = AudioClipInfo::OggOpus;
    rate = 48000;  // Opus granules always count 48 kHz samples
    preSkip = le16(pkt + 10);
  } else {
    return fail(err, path, "Ogg stream is neither Vorbis nor Opus");
  }
  if (rate <= 0) return fail(err, path, "Ogg Vorbis header has no sample rate");

  // The length is the granule position of the stream's last page; look for it near the end.
  uint64_t tailSize = std::min<uint64_t>(fileSize, 65536 + 27 + 255);
  // The largest page is 27 + 255 + 255 * 255 = 65307 bytes, so a window of 65818 has room for a
  // complete last page.
  std::vector<unsigned char> tail(static_cast<size_t>(tailSize));
  f.clear();
  f.seekg(std::streamoff(fileSize - tailSize));
  if (!f.read(reinterpret_cast<char*>(tail.data()), std::streamsize(tail.size())))
    return fail(err, path, "cannot read the end of the Ogg file");
  // Walks backwards, so the first match is the last page. For a tail of 100 bytes i starts at 74
  // and the first offset tested is 73, the last with room for 27 bytes.
  for (size_t i = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; i-- > 0;) {
    uint64_t g = 0;
    uint32_t s = 0;
    size_t b = 0;
    // The serial must match the first page, so pages of another stream in the file, or chance
    // matches in the data, are passed over.
    if (pageHeader(tail.data() + i, tail.size() - i, &g, &s, &b) == 0 || s != serial) continue;
    if (g == ~uint64_t(0)) continue;  // no packet ends on this page
    // For Opus, a position of 96312 with 312 samples to skip gives 96000 / 48000 = 2 s. A position
    // below the skip gives 0 where the unsigned subtraction would wrap.
    info->seconds = double(g > preSkip ? g - preSkip : 0) / rate;
    return true;
  }
  return fail(err, path, "Ogg file has no final page (cut off?)");
}

}  // namespace

// info must not be null, while err may be. After a failure in an Ogg file info can already hold
// the format, so use it only when the result is true.
bool readAudioClipInfo(const std::string& path, AudioClipInfo* info, std::string* err) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return fail(err, path, "cannot open sound file");
  f.seekg(0, std::ios::end);
  auto end = f.tellg();
  if (end < 0) return fail(err, path, "cannot read sound file");
  uint64_t size = uint64_t(end);
  unsigned char magic[12] = {};
  f.seekg(0);
  if (size < 12 || !f.read(reinterpret_cast<char*>(magic), 12)) return fail(err, path, "too short for a sound file");
  if (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0)
    return readWav(f, size, path, info, err);
  if (std::memcmp(magic, "OggS", 4) == 0) return readOgg(f, size, path, info, err);
  return fail(err, path, "not a WAV or Ogg sound file");
}

}  // namespace leap
