#include "main/app/halvane_pictures.h"

#include "main/app/halvane_ids.h"
#include "main/app/halvane_tool_bars.h"
#include "platform/gui/raw_image.h"
#include "platform/gui/resource_chain.h"

#include <QBuffer>
#include <QResource>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <vector>

namespace {

QString artwork(const char* file) { return QStringLiteral(":/artwork/") + QLatin1String(file); }

// The pictures that are one artwork file each.
struct picture_file {
  int id;
  const char* file;
};

// The splash screen, drawn from its artwork at build time.
constexpr char DrawnSplash[] = ":/drawn/splash.argb";

QImage drawn_splash() {
  const QResource resource(QString::fromLatin1(DrawnSplash));
  if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
    return {};
  return zov::gui::raw_image_in_place(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size()));
}

constexpr picture_file PictureFiles[] = {
    {halvane::res::TreeImages, "tree_images.svg"},
    {halvane::res::AnimatedIcon, "busy_icon.svg"},  {halvane::res::MainFrame, "app_icon.svg"},
    {halvane::res::InfoIcon, "app_icon.svg"},       {halvane::res::InfoPicture, "info_banner.svg"},
};

// The tool bar glyph of each command; the strips are made from them in the bar's order.
struct tool_glyph {
  unsigned command;
  const char* file;
};

constexpr tool_glyph ToolGlyphs[] = {
    {halvane::cmd::ConnectTool, "tools/connect.svg"},
    {halvane::cmd::DisconnectTool, "tools/disconnect.svg"},
    {halvane::cmd::BusScan, "tools/bus_scan.svg"},
    {halvane::cmd::Measure, "tools/measure.svg"},
    {halvane::cmd::CopyDeviceToPc, "tools/copy_device_to_pc.svg"},
    {halvane::cmd::CopyOfflineToDevice, "tools/copy_offline_to_device.svg"},
    {halvane::cmd::NewOfflineTool, "tools/new_offline.svg"},
    {halvane::cmd::LoadOfflineTool, "tools/load_offline.svg"},
    {halvane::cmd::SaveOfflineAs, "tools/save_offline_as.svg"},
    {halvane::cmd::CloseOfflineTool, "tools/close_offline.svg"},
    {halvane::cmd::ParameterMode, "tools/parameter_mode.svg"},
    {halvane::cmd::RecordViewer, "tools/record_viewer.svg"},
    {halvane::cmd::DiagramEditor, "tools/diagram_editor.svg"},
    {halvane::cmd::PrintTool, "tools/print.svg"},
    {halvane::cmd::PrintAll, "tools/print_all.svg"},
    {halvane::cmd::TileHorzTool, "tools/tile_horz.svg"},
    {halvane::cmd::TileVertTool, "tools/tile_vert.svg"},
    {halvane::cmd::CascadeTool, "tools/cascade.svg"},
    {halvane::cmd::NextWindowTool, "tools/next_window.svg"},
    {halvane::cmd::CloseAllTool, "tools/close_all.svg"},
    {halvane::cmd::SavePositionsTool, "tools/save_positions.svg"},
};

constexpr int ToolSize = 16;

QImage blank(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// An artwork file at the size it declares; null when it is missing or no valid SVG.
QImage render(const char* file) {
  QSvgRenderer renderer(artwork(file));
  if (!renderer.isValid() || renderer.defaultSize().isEmpty())
    return {};
  QImage image = blank(renderer.defaultSize());
  QPainter p(&image);
  renderer.render(&p);
  return image;
}

const char* glyph_of(unsigned command) {
  for (const tool_glyph& glyph : ToolGlyphs)
    if (glyph.command == command)
      return glyph.file;
  return nullptr;
}

QImage tool_strip(int tool_bar_id) {
  std::vector<unsigned> buttons;
  for (unsigned id : halvane::tool_bar_buttons(tool_bar_id))
    if (id)
      buttons.push_back(id);
  QImage strip = blank(QSize(ToolSize * int(buttons.size()), ToolSize));
  QPainter p(&strip);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (const char* file = glyph_of(buttons[i])) {
      QSvgRenderer glyph(artwork(file));
      glyph.render(&p, QRectF(ToolSize * qreal(i), 0, ToolSize, ToolSize)); // nothing when invalid
    }
  }
  return strip;
}

QImage draw(int id) {
  if (id == halvane::res::ToolBar || id == halvane::res::ToolBarPlain)
    return tool_strip(id);
  if (id == halvane::res::Splash)
    return drawn_splash();
  for (const picture_file& picture : PictureFiles)
    if (picture.id == id)
      return render(picture.file);
  return {};
}

std::string encode_png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

} // namespace

halvane_pictures& halvane_pictures::instance() {
  static halvane_pictures pictures;
  return pictures;
}

QImage halvane_pictures::image(std::string_view name) const {
  std::lock_guard lock(m_mutex);
  if (const auto known = m_images.find(name); known != m_images.end())
    return known->second;
  int id = 0;
  for (char c : name) {
    if (c < '0' || c > '9' || id > 99999)
      return {};
    id = id * 10 + (c - '0');
  }
  const QImage image = name.empty() ? QImage() : draw(id);
  if (!image.isNull())
    m_images.emplace(std::string(name), image);
  return image;
}

std::optional<std::string> halvane_pictures::find_bitmap(std::string_view name) const {
  const QImage drawn = image(name);
  if (drawn.isNull())
    return std::nullopt;
  std::lock_guard lock(m_mutex);
  if (const auto known = m_encoded.find(name); known != m_encoded.end())
    return known->second;
  return m_encoded.emplace(std::string(name), encode_png(drawn)).first->second;
}

// The first picture of that name along the resource chain, as every lookup finds it (the
// language library first); the program's own as drawn, without encoding and decoding it.
QImage halvane_pictures::load(int id) {
  const std::string name = std::to_string(id);
  std::vector<const zov::gui::ResourceProvider*> providers{zov::gui::ResourceChain::current()};
  for (const zov::gui::ResourceProvider* provider : zov::gui::ResourceChain::chain())
    providers.push_back(provider);
  for (const zov::gui::ResourceProvider* provider : providers) {
    if (provider == &instance()) {
      if (const QImage own = instance().image(name); !own.isNull())
        return own;
    } else if (const std::optional<std::string> encoded = provider ? provider->find_bitmap(name) : std::nullopt) {
      return QImage::fromData(reinterpret_cast<const uchar*>(encoded->data()), int(encoded->size()));
    }
  }
  return {};
}
