#include "editor/app/toolbox_symbols.h"

#include "editor/draw/shapes.h"
#include "platform/text/cp1252.h"

#include <memory>

namespace zov::language { // the editor's texts as plain tables (zov_add_builtin_texts ... PLAIN)
const char* pentrix_toolbox_texts_de(unsigned id);
const char* pentrix_toolbox_texts_en(unsigned id);
} // namespace zov::language

namespace pentrix {
namespace {

using draw::Point;
using draw::Rect;

// Symbols stand 16 units wide and 24 high, the conductor on x = 8.
constexpr std::int32_t mid = 8;
constexpr std::int32_t height = 24;

// The text of an id in one language, UTF-8; none for an id the table lacks.
using TextOf = const char* (*)(unsigned id);

// Names and captions are Windows-1252 bytes, as a drawing stores them.
std::string stored_text(TextOf text_of, unsigned id) {
  const char* text = text_of(id);
  return zov::utf8_to_cp1252(text ? text : "");
}

struct Builder {
  TextOf text_of;
  std::unique_ptr<draw::CompositeShape> group = std::make_unique<draw::CompositeShape>();

  Builder& line(std::vector<Point> points, std::int32_t width = 1) {
    auto shape = std::make_unique<draw::LineShape>(std::move(points));
    shape->props().line_width = width;
    group->add(std::move(shape));
    return *this;
  }
  Builder& box(Rect r) {
    auto shape = std::make_unique<draw::RectShape>(r);
    shape->props().brush_type = 0;
    group->add(std::move(shape));
    return *this;
  }
  Builder& ring(Rect r) {
    auto shape = std::make_unique<draw::EllipseShape>(r);
    shape->props().brush_type = 0;
    group->add(std::move(shape));
    return *this;
  }
  Builder& text(Rect r, std::string caption, std::string name = {}) {
    auto shape = std::make_unique<draw::TextShape>(r, std::move(caption));
    shape->props().name = std::move(name);
    shape->props().font = {"Arial", 7, 400, 0};
    group->add(std::move(shape));
    return *this;
  }
  // The conductor in and out: from the top to y0 and from y1 to the bottom.
  Builder& leads(std::int32_t y0, std::int32_t y1) {
    return line({{mid, 0}, {mid, y0}}).line({{mid, y1}, {mid, height}});
  }
  // A switchgear's label and insertion point, and its ports at the conductor's ends. The
  // label's configuration names the kind of switchgear (type letter) and nothing else yet:
  // number 0, fixed, not controllable, no identifier, no power output.
  std::unique_ptr<draw::Shape> switchgear(unsigned name, std::string label, char type) {
    text({15, 8, 35, 16}, std::move(label), std::string("SWG#S0") + type + (type == 'W' ? "MN,0" : "FN,0"));
    auto insert = std::make_unique<draw::LineShape>(std::vector<Point>{{mid, 0}, {mid + 1, 0}});
    insert->props().caption = "INSERT_POINT";
    group->add(std::move(insert));
    group->add_port(std::make_unique<draw::PortShape>(Point{mid, 0}));
    group->add_port(std::make_unique<draw::PortShape>(Point{mid, height}));
    return named(name);
  }
  // An element with its port at the top middle.
  std::unique_ptr<draw::Shape> finish(unsigned name) {
    group->add_default_port(0.5, 0.0);
    return named(name);
  }
  std::unique_ptr<draw::Shape> named(unsigned name) {
    group->props().name = stored_text(text_of, name);
    group->props().caption = group->props().name;
    return std::move(group);
  }
};

std::vector<std::unique_ptr<draw::Shape>> switchgears(TextOf text_of) {
  std::vector<std::unique_ptr<draw::Shape>> out;
  out.push_back(Builder{text_of}.leads(6, 18).box({3, 6, 13, 18}).switchgear(toolbox_text::circuit_breaker, "Q0", 'S'));
  out.push_back(Builder{text_of}.leads(6, 18).line({{5, 6}, {11, 6}}).line({{mid, 18}, {3, 7}}).switchgear(toolbox_text::disconnector, "Q1", 'T'));
  out.push_back(Builder{text_of}
                    .line({{mid, 0}, {mid, 6}})
                    .line({{5, 6}, {11, 6}})
                    .line({{mid, 17}, {3, 7}})
                    .line({{mid, 17}, {mid, 19}})
                    .line({{3, 19}, {13, 19}})
                    .line({{5, 21}, {11, 21}})
                    .line({{7, 23}, {9, 23}})
                    .switchgear(toolbox_text::earthing_switch, "Q8", 'E'));
  out.push_back(Builder{text_of}
                    .leads(6, 18)
                    .line({{5, 6}, {11, 6}})
                    .line({{mid, 18}, {3, 7}})
                    .ring({6, 9, 10, 13})
                    .switchgear(toolbox_text::load_break_switch, "Q2", 'L'));
  out.push_back(Builder{text_of}
                    .line({{5, 3}, {mid, 0}, {11, 3}})
                    .line({{mid, 0}, {mid, 6}})
                    .box({3, 6, 13, 18})
                    .line({{mid, 18}, {mid, height}})
                    .line({{5, 21}, {mid, height}, {11, 21}})
                    .switchgear(toolbox_text::withdrawable_breaker, "Q0", 'W'));
  return out;
}

std::vector<std::unique_ptr<draw::Shape>> elements(TextOf text_of) {
  std::vector<std::unique_ptr<draw::Shape>> out;
  out.push_back(Builder{text_of}.line({{0, 0}, {40, 0}}, 3).finish(toolbox_text::busbar));
  // Its upper winding reaches the top itself: only the lower lead.
  out.push_back(Builder{text_of}.ring({2, 0, 14, 12}).ring({2, 8, 14, 20}).line({{mid, 20}, {mid, height}}).finish(toolbox_text::transformer));
  out.push_back(Builder{text_of}.line({{mid, 0}, {mid, 14}}).line({{4, 10}, {mid, 16}, {12, 10}}).finish(toolbox_text::feeder));
  out.push_back(Builder{text_of}.line({{mid, 0}, {mid, 8}}).line({{2, 8}, {14, 8}}).line({{4, 11}, {12, 11}}).line({{6, 14}, {10, 14}}).finish(toolbox_text::earth));
  // A connection port of its own: it takes the port dialog's defaults for new ports.
  auto port = std::make_unique<draw::PortShape>(draw::Point{mid, mid});
  port->props().name = stored_text(text_of, toolbox_text::port);
  out.push_back(std::move(port));
  return out;
}

} // namespace

std::vector<AuthoredPage> authored_toolbox_pages(bool german) {
  const TextOf text_of =
      german ? zov::language::pentrix_toolbox_texts_de : zov::language::pentrix_toolbox_texts_en;
  std::vector<AuthoredPage> pages(2);
  pages[0].file = "switchgear.pxt";
  pages[0].page.caption = stored_text(text_of, toolbox_text::switchgear_page);
  pages[0].page.items = switchgears(text_of);
  pages[1].file = "elements.pxt";
  pages[1].page.caption = stored_text(text_of, toolbox_text::elements_page);
  pages[1].page.items = elements(text_of);
  return pages;
}

std::string toolbox_language_folder(bool german) { return german ? "PENTRIX_DATA/KUV2/DEU" : "PENTRIX_DATA/KUV2/ENG"; }

} // namespace pentrix
