/*
 * Turns <object> elements into TmxObject records. readAll walks a group and hands each object to
 * read, which gathers its attributes and children once into TmxObjectParts and then applies them
 * with readOwn. When an object names a template, loadTemplate supplies the parsed, cached template
 * first, and what the instance writes itself goes on top. Limits, the template cache and access to
 * the map's tilesets are shared through ctx_, and bad input ends the read through tmxFail.
 */
#include "platform/tmx/tmx_object_reader.h"

#include <charconv>
#include <cmath>

namespace leap {
namespace fs = std::filesystem;

namespace {

// Moves `p` past the number only on success. from_chars ignores the locale and skips no leading
// space, but it does accept "inf" and "nan", hence the isfinite test.
bool parseNumber(const char*& p, const char* end, double* out) {
  auto r = std::from_chars(p, end, *out);
  if (r.ec != std::errc() || !std::isfinite(*out)) return false;
  p = r.ptr;
  return true;
}

void readText(pugi::xml_node node, TmxText& text, const TmxSource& src, std::string_view what) {
  // The string is replaced even when empty, while an attribute that is not written keeps the value
  // already in `text`, which may come from a template.
  text.text = node.child_value();
  if (node.attribute("fontfamily")) text.fontFamily = node.attribute("fontfamily").value();
  text.pixelSize = tmxInt(node, "pixelsize", text.pixelSize, src, what);
  text.wrap = tmxBool(node, "wrap", text.wrap, src, what);
  text.bold = tmxBool(node, "bold", text.bold, src, what);
  text.italic = tmxBool(node, "italic", text.italic, src, what);
  if (node.attribute("color")) text.color = node.attribute("color").value();
  if (node.attribute("halign")) text.halign = node.attribute("halign").value();
  if (node.attribute("valign")) text.valign = node.attribute("valign").value();
}

}  // namespace

// The attributes and children an object may have, each found in one walk (the first of each name counts, as
// with lookups by name). The shape children are flags, and the nodes start as copies of one null node: both
// spare out-of-line pugixml calls on every object.
struct TmxObjectParts {
  // Powers of two, so that several kinds fit together in `children`.
  enum Child : unsigned { kProperties = 1, kEllipse = 2, kPoint = 4, kPolygon = 8, kPolyline = 16, kText = 32 };
  static inline const pugi::xml_node kNone{};

  TmxAttr id, name, cls, type, x, y, width, height, rotation, visible, gid, templ;
  unsigned children = 0;  // Child bits of the children found
  pugi::xml_node polygon = kNone, polyline = kNone, text = kNone, properties = kNone;

  bool has(Child c) const { return (children & c) != 0; }

  explicit TmxObjectParts(pugi::xml_node node) {
    tmxEachAttribute(node, [this](const char* n, const char* value) {
      TmxAttr* slot = nullptr;
      // Switching on the first letter leaves at most two name comparisons per attribute; an empty
      // name lands in default.
      switch (n[0]) {
        case 'i': slot = tmxNameIs(n, "id") ? &id : nullptr; break;
        case 'n': slot = tmxNameIs(n, "name") ? &name : nullptr; break;
        case 'c': slot = tmxNameIs(n, "class") ? &cls : nullptr; break;
        case 't': slot = tmxNameIs(n, "type") ? &type : tmxNameIs(n, "template") ? &templ : nullptr; break;
        case 'x': slot = n[1] == '\0' ? &x : nullptr; break;
        case 'y': slot = n[1] == '\0' ? &y : nullptr; break;
        case 'w': slot = tmxNameIs(n, "width") ? &width : nullptr; break;
        case 'h': slot = tmxNameIs(n, "height") ? &height : nullptr; break;
        case 'r': slot = tmxNameIs(n, "rotation") ? &rotation : nullptr; break;
        case 'v': slot = tmxNameIs(n, "visible") ? &visible : nullptr; break;
        case 'g': slot = tmxNameIs(n, "gid") ? &gid : nullptr; break;
        default: break;
      }
      if (slot && !*slot) *slot = TmxAttr{n, value};
    });
    for (auto c = node.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element) continue;
      const char* n = c.name();
      Child kind;
      pugi::xml_node* slot = nullptr;
      if (tmxNameIs(n, "properties")) kind = kProperties, slot = &properties;
      else if (tmxNameIs(n, "polygon")) kind = kPolygon, slot = &polygon;
      else if (tmxNameIs(n, "ellipse")) kind = kEllipse;
      else if (tmxNameIs(n, "point")) kind = kPoint;
      else if (tmxNameIs(n, "polyline")) kind = kPolyline, slot = &polyline;
      else if (tmxNameIs(n, "text")) kind = kText, slot = &text;
      else continue;
      // A repeated child is dropped here, before its slot could be overwritten.
      if (has(kind)) continue;
      children |= kind;
      // Ellipse and point have no slot: their flag says all there is to know.
      if (slot) *slot = c;
    }
  }
};

void TmxObjectReader::readAll(pugi::xml_node group, std::vector<TmxObject>& out, const TmxSource& src,
                              double tileW, double tileH) {
  // Room for every child: only a bound is needed, and counting them all is cheaper than naming each.
  std::size_t n = 0;
  for (auto o = group.first_child(); o; o = o.next_sibling()) ++n;
  out.reserve(out.size() + n);
  for (auto o = group.first_child(); o; o = o.next_sibling()) {
    if (!tmxNameIs(o.name(), "object")) continue;
    // Counted before the object is read, so the limit acts before the work is done.
    ctx_.addObjects(src, 1);
    // Read in place: an object is large, and moving it in would cost as much as reading it.
    read(o, src, tileW, tileH, out.emplace_back());
  }
}

void TmxObjectReader::read(pugi::xml_node node, const TmxSource& src, double tileW, double tileH, TmxObject& obj) {
  const TmxObjectParts parts(node);
  obj.id = tmxInt(parts.id, 0, src, "object");
  // Only errors read it, so it is made in place rather than as a string.
  char whatText[24] = "object ";
  // The prefix takes 7 of the 24 characters and leaves 17, while a 32-bit id needs 11 at most
  // ("-2147483648"). No terminator is needed, as the view carries its length.
  const auto idEnd = std::to_chars(whatText + 7, whatText + sizeof whatText, obj.id).ptr;
  const std::string_view what(whatText, static_cast<std::size_t>(idEnd - whatText));
  if (parts.templ) {
    const TmxTemplate& t = loadTemplate(src, parts.templ.value);
    // The copy on the next line overwrites the whole object, so the instance's id has to be put
    // aside.
    const int id = obj.id;
    obj = t.object;
    obj.id = id;
    if (t.hasGid) {
      const TmxTileset* ts = ctx_.mapTileset(src, t.tilesetFile);
      // A template numbers tiles from its own firstgid, the map from another. With template gid 5
      // and firstgid 1, local is 4; if the map has that tileset at 101, the object gets 105. This
      // must run before readOwn, so that a gid written on the instance, already a map id, replaces
      // it.
      const std::uint32_t local = t.object.tile.gid - t.tilesetFirstGid;
      if (!ts->hasTile(local)) {
        tmxFail(src, std::string(what) + ": template '" + std::string(parts.templ.value) + "' uses tile " +
                         std::to_string(local) + ", which its tileset does not have");
      }
      obj.tile.gid = ts->firstGid + local;
    }
    const bool ownShape = readOwn(parts, obj, src, what);
    // A tile template instance stays a tile object unless it draws its own shape.
    if (!ownShape && obj.tile.gid != 0) obj.shape = TmxShape::Tile;
    if (parts.has(TmxObjectParts::kProperties)) {
      tmxMergeProperties(obj.properties, tmxReadPropertyList(parts.properties, ctx_, src, what));
    }
  } else {
    readOwn(parts, obj, src, what);
    // `obj` is fresh: without a list its properties stay empty.
    if (parts.has(TmxObjectParts::kProperties)) obj.properties = tmxReadPropertyList(parts.properties, ctx_, src, what);
  }
  obj.mapTileWidth = tileW;
  obj.mapTileHeight = tileH;
}

// Each read passes the field's present value as the fallback, so one routine serves a fresh
// object, a template and an instance laid over its template.
bool TmxObjectReader::readOwn(const TmxObjectParts& node, TmxObject& obj, const TmxSource& src,
                              std::string_view what) {
  if (node.name) obj.name = node.name.value;
  // When both are written, class wins over type.
  if (node.cls) obj.type = node.cls.value;
  else if (node.type) obj.type = node.type.value;
  obj.x = tmxDouble(node.x, obj.x, src, what);
  obj.y = tmxDouble(node.y, obj.y, src, what);
  obj.width = tmxDouble(node.width, obj.width, src, what);
  obj.height = tmxDouble(node.height, obj.height, src, what);
  // Tested after both sides are merged, so it covers a size inherited from a template as well.
  if (obj.width < 0 || obj.height < 0) tmxFail(src, std::string(what) + ": negative size");
  obj.rotation = tmxDouble(node.rotation, obj.rotation, src, what);
  obj.visible = tmxBool(node.visible, obj.visible, src, what);
  if (node.gid) {
    // A written gid of 0 clears an inherited tile and leaves the shape alone.
    obj.tile = TmxCell::fromRaw(tmxUint(node.gid, 0, src, what));
    if (obj.tile.gid != 0) obj.shape = TmxShape::Tile;
  }
  // A shape child overrides the Tile shape set just above. If several are present, the order of
  // these tests decides, not the order in the document.
  if (node.has(TmxObjectParts::kEllipse)) {
    obj.shape = TmxShape::Ellipse;
  } else if (node.has(TmxObjectParts::kPoint)) {
    obj.shape = TmxShape::Point;
  } else if (node.has(TmxObjectParts::kPolygon)) {
    obj.shape = TmxShape::Polygon;
    readPoints(node.polygon.attribute("points").value(), obj, src, what);
  } else if (node.has(TmxObjectParts::kPolyline)) {
    obj.shape = TmxShape::Polyline;
    readPoints(node.polyline.attribute("points").value(), obj, src, what);
  } else if (node.has(TmxObjectParts::kText)) {
    obj.shape = TmxShape::Text;
    readText(node.text, obj.text, src, what);
  } else {
    return false;
  }
  return true;
}

void TmxObjectReader::readPoints(std::string_view text, TmxObject& obj, const TmxSource& src,
                                 std::string_view what) {
  // Count first, so a huge list is refused before anything is allocated for it.
  std::size_t pairs = 0;
  // A valid pair "x,y" has exactly one comma: "0,0 10,0 10,5" counts 3.
  for (char c : text) pairs += c == ',';
  ctx_.addPoints(src, pairs);
  // Points copied from a template are replaced, not added to.
  obj.points.clear();
  obj.points.reserve(pairs);
  const char* p = text.data();
  const char* end = p + text.size();
  auto bad = [&]() { tmxFail(src, std::string(what) + ": bad points '" + std::string(text.substr(0, 80)) + "'"); };
  for (;;) {
    while (p != end && (*p == ' ' || *p == '\n' || *p == '\t' || *p == '\r')) ++p;
    if (p == end) break;
    TmxPoint pt;
    if (!parseNumber(p, end, &pt.x)) bad();
    // The comma must touch both numbers: "1, 2" fails because parseNumber skips no space.
    if (p == end || *p != ',') bad();
    ++p;
    if (!parseNumber(p, end, &pt.y)) bad();
    // Pairs must be parted by white space, so "1,2,3" is refused at its second comma.
    if (p != end && *p != ' ' && *p != '\n' && *p != '\t' && *p != '\r') bad();
    obj.points.push_back(pt);
  }
  if (obj.points.empty()) tmxFail(src, std::string(what) + ": polygon or polyline without points");
}

const TmxTemplate& TmxObjectReader::loadTemplate(const TmxSource& from, std::string_view reference) {
  const fs::path path = ctx_.resolve(from, reference, "template");
  ++ctx_.templateUses;
  // Keyed by the resolved path, so different references to the same file share one entry. Uses are
  // counted above even on a hit.
  auto found = ctx_.templates.find(path);
  if (found != ctx_.templates.end()) return *found->second;

  const std::string text = ctx_.readReferenced(from, path, "template", reference);
  // References inside the template are resolved from its own folder, not from the file that named
  // it.
  const TmxSource src{path.string(), path.parent_path()};
  pugi::xml_document doc;
  tmxParseXml(doc, text, src, ctx_.limits);
  const auto root = doc.child("template");
  if (!root) tmxFail(src, "not an object template (no <template> element)");
  const auto objNode = root.child("object");
  if (!objNode) tmxFail(src, "template without an object");
  // This keeps templates one level deep, so loading never follows a chain.
  if (objNode.attribute("template")) tmxFail(src, "a template cannot be based on another template");

  auto t = std::make_unique<TmxTemplate>();
  ctx_.addObjects(src, 1);
  const TmxObjectParts parts(objNode);
  readOwn(parts, t->object, src, "template object");
  t->object.properties = tmxReadPropertyList(parts.properties, ctx_, src, "template object");
  t->object.templateFile = path;
  if (t->object.tile.gid != 0) {
    const auto ts = root.child("tileset");
    if (!ts || !ts.attribute("source")) tmxFail(src, "template has a tile but no tileset file");
    t->hasGid = true;
    t->tilesetFirstGid = tmxUint(ts, "firstgid", 1, src, "template tileset");
    // Guarantees that the subtraction in read, gid minus tilesetFirstGid, cannot wrap below zero.
    if (t->tilesetFirstGid == 0 || t->object.tile.gid < t->tilesetFirstGid) {
      tmxFail(src, "template tile id " + std::to_string(t->object.tile.gid) + " is below its tileset's firstgid");
    }
    t->tilesetFile = ctx_.resolve(src, ts.attribute("source").value(), "tileset");
  }
  // Taken before `t` is moved from; the template stays at the same heap address when ownership
  // passes to the cache.
  const TmxTemplate& ref = *t;
  ctx_.templates.emplace(path, std::move(t));
  return ref;
}

}  // namespace leap
