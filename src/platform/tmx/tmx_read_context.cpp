/*
 * Turns map files and their XML into checked values. A reference written in a file goes through
 * TmxReadContext::resolve, which asks the path guard, then through readReferenced or requireFile,
 * and file text goes through tmxParseXml before the attribute and property readers walk its nodes.
 * Low-level helpers report by return value, and the layer above turns that into tmxFail, which
 * throws a TmxFailure naming the file at fault. The context's running counts grow across the whole
 * map read, so a limit covers the map together with the files it uses.
 */
#include "platform/tmx/tmx_read_context.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace leap {
namespace fs = std::filesystem;

// The failure holds its own copy of the file name, so it outlives `src` while the stack unwinds.
// Callers rely on this never returning: several end in it without a return statement of their own.
void tmxFail(const TmxSource& src, std::string message) { throw TmxFailure{src.file, std::move(message)}; }

namespace {

// Gives a view into the same characters, so it lives no longer than the text passed in. Text made
// only of blanks becomes empty, which both number parsers refuse.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) {
    s.remove_prefix(1);
  }
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

// "layer 'ground'" becomes "layer 'ground': ", while an empty place adds nothing, so messages need
// no special case for it.
std::string prefix(std::string_view what) { return what.empty() ? std::string() : std::string(what) + ": "; }

[[noreturn]] void badAttribute(const TmxSource& src, std::string_view what, const char* name, std::string_view text,
                               const char* expected) {
  tmxFail(src, prefix(what) + "attribute " + name + " '" + std::string(text) + "' is not " + expected);
}

// from_chars skips no blanks, hence the trim, and stops quietly at the first character it cannot
// use, hence the end check: " 42 " gives 42, but "12px" and "1.5" are refused. *out may already be
// written when this returns false ("12px" leaves 12), so use it only on success.
bool parseInt64(std::string_view text, std::int64_t* out) {
  text = trim(text);
  if (text.empty()) return false;
  auto r = std::from_chars(text.data(), text.data() + text.size(), *out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool parseDouble(std::string_view text, double* out) {
  text = trim(text);
  if (text.empty()) return false;
  auto r = std::from_chars(text.data(), text.data() + text.size(), *out);
  // from_chars also accepts "inf" and "nan"; the finite check keeps them out of the map's numbers.
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(*out);
}

// An absent type means string, and the names match exactly, case included. `where` is a callable
// rather than a string so that its text is built only for the error.
template <class Where>
TmxPropertyType propertyType(std::string_view t, const TmxSource& src, const Where& where) {
  if (t.empty() || t == "string") return TmxPropertyType::String;
  if (t == "int") return TmxPropertyType::Int;
  if (t == "float") return TmxPropertyType::Float;
  if (t == "bool") return TmxPropertyType::Bool;
  if (t == "color") return TmxPropertyType::Color;
  if (t == "file") return TmxPropertyType::File;
  if (t == "object") return TmxPropertyType::Object;
  if (t == "class") return TmxPropertyType::Class;
  tmxFail(src, where() + ": unknown property type '" + std::string(t) + "'");
}

}  // namespace

bool tmxReadFile(const fs::path& path, std::uint64_t maxBytes, std::string* out, std::string* error) {
  // One open and one fstat: every map load reads its tileset files again, and a stream costs more than the
  // read. Non-blocking, so that a FIFO in place of a file is refused instead of waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // Saved at once, because the status lookup below makes system calls of its own that may
    // overwrite errno.
    const int why = errno;
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (why == ENOENT || why == ENOTDIR || ec || !fs::exists(status)) *error = "file not found";
    else if (!fs::is_regular_file(status)) *error = "not a regular file";
    else *error = "cannot open the file";
    return false;
  }
  // Closes the descriptor on every way out from here, including an exception from growing `out`.
  // It is declared after the check above, so it never holds a failed descriptor.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    *error = "cannot read the file size (" + std::string(std::strerror(errno)) + ")";
    return false;
  }
  // Opening a directory for reading succeeds, so directories are turned away here and not by the
  // failed open above.
  if (!S_ISREG(st.st_mode)) {
    *error = "not a regular file";
    return false;
  }
  const auto size = static_cast<std::uint64_t>(st.st_size);
  // Checked before the buffer is allocated, so an oversized file costs no memory. A file of
  // exactly maxBytes is accepted.
  if (size > maxBytes) {
    *error = "file is " + std::to_string(size) + " bytes, more than the limit of " + std::to_string(maxBytes);
    return false;
  }
  out->assign(static_cast<std::size_t>(size), '\0');
  std::size_t done = 0;
  // One read may return fewer bytes than asked, so the loop goes on until the size from fstat is
  // reached. A signal (EINTR) just repeats the call; a file that shrank meanwhile ends the loop
  // early and fails below, and one that grew is read only up to the old size. An empty file skips
  // the loop and succeeds with empty text.
  while (done < size) {
    const ssize_t n = ::read(fd, out->data() + done, static_cast<std::size_t>(size) - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (done != size) {
    *error = "cannot read the whole file";
    return false;
  }
  return true;
}

void tmxParseXml(pugi::xml_document& doc, std::string_view text, const TmxSource& src, const TmxLimits& limits) {
  // Neither count can exceed the text's length, so short texts need no scan.
  const std::uint64_t size = text.size();
  const bool scan = size > limits.maxXmlElements || size > limits.maxXmlAttributes;
  // These are upper bounds taken before any tree is built: an element with a separate closing tag
  // counts twice, and a '=' inside text counts as an attribute.
  const auto elements = scan ? static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '<')) : 0;
  const auto attributes = scan ? static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '=')) : 0;
  if (elements > limits.maxXmlElements || attributes > limits.maxXmlAttributes) {
    tmxFail(src, "more markup than the limit of " + std::to_string(limits.maxXmlElements) + " elements and " +
                     std::to_string(limits.maxXmlAttributes) + " attributes");
  }
  // Line-end and escape conversion change nothing in a text without '\r' or '&' (most maps): checking costs
  // less than pugixml's conversion pass over every attribute and text.
  unsigned options = pugi::parse_default;
  if (std::memchr(text.data(), '\r', text.size()) == nullptr) options &= ~pugi::parse_eol;
  if (std::memchr(text.data(), '&', text.size()) == nullptr) options &= ~pugi::parse_escapes;
  // load_buffer parses a private copy, so `text` may go away afterwards; names and values read
  // from the nodes belong to `doc`.
  const auto result = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
  if (result) return;
  // The offset is signed, and a negative one would become huge in the cast, so it is raised to 0
  // first.
  const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, result.offset));
  std::size_t line = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) line += text[i] == '\n';
  std::string why = result.description();
  // pugixml stops on the last byte when the text ends inside an element, a tag or a comment.
  if (result.status != pugi::status_no_document_element && !text.empty() && offset + 1 >= text.size()) {
    why += " (the file is truncated)";
  }
  tmxFail(src, "malformed XML at line " + std::to_string(line) + ": " + why);
}

// The NUL keeps the two halves of the key apart: without it, folder "ab" with "c" and folder "a"
// with "bc" would both give "abc". Only successes are remembered, as a refusal throws before the
// emplace. `what` is not part of the key because it affects nothing but the error text.
fs::path TmxReadContext::resolve(const TmxSource& from, std::string_view reference, std::string_view what) {
  std::string key;
  key.reserve(from.folder.native().size() + 1 + reference.size());
  key.append(from.folder.native()).append(1, '\0').append(reference);
  if (const auto it = resolved_.find(key); it != resolved_.end()) return it->second;
  fs::path out;
  std::string error;
  if (!guard.resolve(from.folder, reference, &out, &error)) tmxFail(from, std::string(what) + " " + error);
  resolved_.emplace(std::move(key), out);
  return out;
}

std::string TmxReadContext::readReferenced(const TmxSource& from, const fs::path& path, std::string_view what,
                                           std::string_view reference) {
  std::string text, error;
  if (!tmxReadFile(path, limits.maxFileBytes, &text, &error)) {
    tmxFail(from, std::string(what) + " '" + std::string(reference) + "' (" + path.string() + "): " + error);
  }
  // Counted after the per-file limit has passed, so a file small enough by itself can still push
  // the total over. Each call counts, even for a file read before.
  addBytes(from, text.size());
  return text;
}

void TmxReadContext::requireFile(const TmxSource& from, const fs::path& path, std::string_view what,
                                 std::string_view reference) const {
  // With an error code the lookup answers false on a disk error instead of throwing
  // filesystem_error, so the fault still leaves as a TmxFailure.
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    tmxFail(from, std::string(what) + " '" + std::string(reference) + "' not found (" + path.string() + ")");
  }
}

void TmxReadContext::overLimit(const TmxSource& src, Limit which) const {
  // The cases need no break, since tmxFail never returns.
  switch (which) {
    case Limit::Objects: tmxFail(src, "more than " + std::to_string(limits.maxObjects) + " objects");
    case Limit::Points:
      tmxFail(src, "more than " + std::to_string(limits.maxPoints) + " polygon and polyline points");
    case Limit::Tiles:
      tmxFail(src, "tile layers hold more than " + std::to_string(limits.maxTotalTiles) + " tiles in all");
    case Limit::Properties: tmxFail(src, "more than " + std::to_string(limits.maxProperties) + " custom properties");
    case Limit::Bytes:
      tmxFail(src, "the map and the files it uses add up to more than " + std::to_string(limits.maxTotalBytes) +
                       " bytes");
  }
  tmxFail(src, "over a limit");  // not reached: every Limit is named above
}

namespace tmx_detail {

// Takes what the inline reader passes on, such as " 7 " or the 19 digits of 9223372036854775807.
// `a` must be present, because a null value cannot become a string_view; the callers test that
// first.
std::int64_t generalInt64(TmxAttr a, const TmxSource& src, std::string_view what) {
  std::int64_t v = 0;
  if (!parseInt64(std::string_view(a.value), &v)) badAttribute(src, what, a.name, a.value, "a whole number");
  return v;
}

double generalDouble(TmxAttr a, const TmxSource& src, std::string_view what) {
  double v = 0;
  if (!parseDouble(std::string_view(a.value), &v)) badAttribute(src, what, a.name, a.value, "a number");
  return v;
}

// Lets the inline readers in the header reach badAttribute, which is private to this file. The
// value did parse here but does not fit the wanted type.
void outOfRange(TmxAttr a, const TmxSource& src, std::string_view what, const char* expected) {
  badAttribute(src, what, a.name, a.value, expected);
}

}  // namespace tmx_detail

// Only an absent attribute gives the fallback: a present but empty one, or "True", fails.
bool tmxBool(TmxAttr a, bool fallback, const TmxSource& src, std::string_view what) {
  if (!a) return fallback;
  const std::string_view v = trim(a.value);
  if (v == "1" || v == "true") return true;
  if (v == "0" || v == "false") return false;
  badAttribute(src, what, a.name, a.value, "0 or 1");
}

// The readers that take a node look the attribute up by name and hand it to their TmxAttr twin, so
// both forms share the same rules and messages.
std::int64_t tmxInt64(pugi::xml_node node, const char* name, std::int64_t fallback, const TmxSource& src,
                      std::string_view what) {
  return tmxInt64(tmxAttr(node.attribute(name)), fallback, src, what);
}

int tmxInt(pugi::xml_node node, const char* name, int fallback, const TmxSource& src, std::string_view what) {
  return tmxInt(tmxAttr(node.attribute(name)), fallback, src, what);
}

int tmxRequiredInt(pugi::xml_node node, const char* name, const TmxSource& src, std::string_view what) {
  const auto a = node.attribute(name);
  if (!a) tmxFail(src, prefix(what) + "attribute " + name + " is missing");
  // The 0 is never used, as presence was checked above. An empty value is present, so it fails as
  // not being a whole number.
  return tmxInt(tmxAttr(a), 0, src, what);
}

std::uint32_t tmxUint(pugi::xml_node node, const char* name, std::uint32_t fallback, const TmxSource& src,
                      std::string_view what) {
  return tmxUint(tmxAttr(node.attribute(name)), fallback, src, what);
}

double tmxDouble(pugi::xml_node node, const char* name, double fallback, const TmxSource& src,
                 std::string_view what) {
  return tmxDouble(tmxAttr(node.attribute(name)), fallback, src, what);
}

bool tmxBool(pugi::xml_node node, const char* name, bool fallback, const TmxSource& src, std::string_view what) {
  return tmxBool(tmxAttr(node.attribute(name)), fallback, src, what);
}

TmxProperties tmxReadProperties(pugi::xml_node node, TmxReadContext& ctx, const TmxSource& src, std::string_view what,
                                int depth) {
  pugi::xml_node list;
  // Stops at the first match; a second list in the same element is ignored.
  for (auto c = node.first_child(); c && !list; c = c.next_sibling())
    if (tmxNameIs(c.name(), "properties")) list = c;
  return tmxReadPropertyList(list, ctx, src, what, depth);
}

// Calls itself through tmxReadProperties for class values, one level deeper each time. A missing
// list returns before the depth check, so only lists that exist can fail it.
TmxProperties tmxReadPropertyList(pugi::xml_node list, TmxReadContext& ctx, const TmxSource& src,
                                  std::string_view what, int depth) {
  TmxProperties out;
  if (!list) return out;
  // Bounds the recursion, and with it the stack a file can make this use. The outermost list is
  // depth 0, so depth 64 is still read and 65 fails.
  if (depth > 64) tmxFail(src, prefix(what) + "class properties nested deeper than 64");
  // Room for every child: only a bound is needed, and counting them all is cheaper than naming each.
  std::size_t count = 0;
  for (auto p = list.first_child(); p; p = p.next_sibling()) ++count;
  out.reserve(count);
  for (auto p = list.first_child(); p; p = p.next_sibling()) {
    if (!tmxNameIs(p.name(), "property")) continue;
    // Counted before the property is stored; class members come through here too, so nesting does
    // not hide them from the limit.
    ctx.addProperties(src, 1);
    // One walk over the attributes; the first of each name counts, as with lookups by name.
    const char *name = nullptr, *type = nullptr, *custom = nullptr, *value = nullptr;
    tmxEachAttribute(p, [&](const char* n, const char* v) {
      const char** slot = tmxNameIs(n, "name")           ? &name
                          : tmxNameIs(n, "value")        ? &value
                          : tmxNameIs(n, "type")         ? &type
                          : tmxNameIs(n, "propertytype") ? &custom
                                                         : nullptr;
      if (slot && !*slot) *slot = v;
    });
    if (!name) tmxFail(src, prefix(what) + "property without a name");
    TmxProperty& prop = out.emplace_back();
    prop.name = name;
    // Only an error needs the place spelled out.
    auto where = [&] { return prefix(what) + "property '" + prop.name + "'"; };
    prop.type = type ? propertyType(type, src, where) : TmxPropertyType::String;
    if (custom) prop.propertyType = custom;
    // An absent value falls back to the element's own text; a value that is present but empty is
    // kept as empty.
    prop.value = value ? value : p.child_value();
    switch (prop.type) {
      // Rewritten to "true" or "false", so later code has just two spellings to compare: "1"
      // becomes "true", and an empty value "false".
      case TmxPropertyType::Bool: {
        const std::string_view v = trim(prop.value);
        if (v == "true" || v == "1") prop.value = "true";
        else if (v == "false" || v == "0" || v.empty()) prop.value = "false";
        else tmxFail(src, where() + ": '" + prop.value + "' is not true or false");
        break;
      }
      // Whole numbers, object ids and floats are only checked: the parsed number is dropped and
      // the text stays as written, blanks included. Empty text passes, so code that converts it
      // later must expect that.
      case TmxPropertyType::Int:
      case TmxPropertyType::Object: {
        std::int64_t v = 0;
        if (!prop.value.empty() && !parseInt64(prop.value, &v)) {
          tmxFail(src, where() + ": '" + prop.value + "' is not a whole number");
        }
        break;
      }
      case TmxPropertyType::Float: {
        double v = 0;
        if (!prop.value.empty() && !parseDouble(prop.value, &v)) {
          tmxFail(src, where() + ": '" + prop.value + "' is not a number");
        }
        break;
      }
      case TmxPropertyType::Class:
        prop.value.clear();
        // where() becomes the place for the members, so an error deep inside names the whole
        // chain: "layer 'ground': property 'a': property 'b': ...".
        prop.members = tmxReadProperties(p, ctx, src, where(), depth + 1);
        break;
      default:
        break;
    }
  }
  return out;
}

// Base {hp=1, speed=2} with over {hp=5, name=x} gives {hp=5, speed=2, name=x}: the base keeps its
// order and new names go to the end.
void tmxMergeProperties(TmxProperties& base, const TmxProperties& over) {
  for (const auto& p : over) {
    auto it = std::find_if(base.begin(), base.end(), [&](const TmxProperty& b) { return b.name == p.name; });
    if (it == base.end()) {
      base.push_back(p);
    } else if (it->type == TmxPropertyType::Class && p.type == TmxPropertyType::Class) {
      // Two classes merge member by member, so members that `over` does not mention keep their
      // base values. Any other pair of types is replaced whole.
      tmxMergeProperties(it->members, p.members);
    } else {
      *it = p;
    }
  }
}

void tmxReadImage(pugi::xml_node node, TmxImage& image, TmxReadContext& ctx, const TmxSource& src,
                  std::string_view what) {
  if (node.child("data")) tmxFail(src, prefix(what) + "images embedded in the file are not supported");
  image.source = node.attribute("source").value();
  image.trans = node.attribute("trans").value();
  image.width = tmxInt(node, "width", 0, src, what);
  image.height = tmxInt(node, "height", 0, src, what);
  // Absent sizes read as 0 and pass. The largest accepted size, 65536 x 65536, has 4294967296
  // pixels, so a product of the two needs 64 bits.
  if (image.width < 0 || image.height < 0 || image.width > (1 << 16) || image.height > (1 << 16)) {
    tmxFail(src, prefix(what) + "image size " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                     " is out of range");
  }
  if (image.source.empty()) return;
  // Resolved first, so a path outside the root is refused before requireFile looks for the file.
  image.path = ctx.resolve(src, image.source, prefix(what) + "image");
  ctx.requireFile(src, image.path, prefix(what) + "image", image.source);
}

}  // namespace leap
