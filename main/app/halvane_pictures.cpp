/*
 * Serves the program's own pictures by decimal resource number, as decoded images and as PNG
 * bytes. Both forms pass through image, which parses the name, has draw fetch one artwork file or
 * compose a tool bar strip, and keeps the result in m_images; find_bitmap adds the encoded form in
 * m_encoded. One mutex that is not recursive guards both maps, so the order of calls and locks in
 * find_bitmap matters. load walks the resource chain and takes a shortcut when it meets this
 * provider.
 */
#include "main/app/halvane_pictures.h"

#include "main/app/halvane_ids.h"
#include "main/app/halvane_tool_bars.h"
#include "platform/gui/raw_image.h"
#include "platform/gui/resource_chain.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <vector>

namespace {

// A picture drawn from its artwork file at build time, as plain pixels shown where they lie
// ("tools/connect" for data/artwork/tools/connect.svg); null when there is none.
QImage drawn(const char* file) {
  return zov::gui::built_in_raw_image(QStringLiteral(":/drawn/") + QLatin1String(file) + QStringLiteral(".argb"));
}

// The pictures that are one artwork file each.
struct picture_file {
  int id;
  const char* file;
};

// Two numbers may share a file, as MainFrame and InfoIcon do; their images are still kept
// separately, because image stores them by name.
constexpr picture_file PictureFiles[] = {
    {halvane::res::Splash, "splash"},
    {halvane::res::TreeImages, "tree_images"},
    {halvane::res::AnimatedIcon, "busy_icon"},  {halvane::res::MainFrame, "app_icon"},
    {halvane::res::InfoIcon, "app_icon"},       {halvane::res::InfoPicture, "info_banner"},
    {halvane::res::Overview, "overview"},
};

// The tool bar glyph of each command; the strips are made from them in the bar's order.
struct tool_glyph {
  unsigned command;
  const char* file;
};

constexpr tool_glyph ToolGlyphs[] = {
    {halvane::cmd::ConnectTool, "tools/connect"},
    {halvane::cmd::DisconnectTool, "tools/disconnect"},
    {halvane::cmd::BusScan, "tools/bus_scan"},
    {halvane::cmd::Measure, "tools/measure"},
    {halvane::cmd::CopyDeviceToPc, "tools/copy_device_to_pc"},
    {halvane::cmd::CopyOfflineToDevice, "tools/copy_offline_to_device"},
    {halvane::cmd::NewOfflineTool, "tools/new_offline"},
    {halvane::cmd::LoadOfflineTool, "tools/load_offline"},
    {halvane::cmd::SaveOfflineAs, "tools/save_offline_as"},
    {halvane::cmd::CloseOfflineTool, "tools/close_offline"},
    {halvane::cmd::ParameterMode, "tools/parameter_mode"},
    {halvane::cmd::RecordViewer, "tools/record_viewer"},
    {halvane::cmd::DiagramEditor, "tools/diagram_editor"},
    {halvane::cmd::PrintTool, "tools/print"},
    {halvane::cmd::PrintAll, "tools/print_all"},
    {halvane::cmd::TileHorzTool, "tools/tile_horz"},
    {halvane::cmd::TileVertTool, "tools/tile_vert"},
    {halvane::cmd::CascadeTool, "tools/cascade"},
    {halvane::cmd::NextWindowTool, "tools/next_window"},
    {halvane::cmd::CloseAllTool, "tools/close_all"},
    {halvane::cmd::SavePositionsTool, "tools/save_positions"},
};

// Width and height of one cell in pixels.
constexpr int ToolSize = 16;

// Returns null for a command without a glyph; tool_strip then leaves that cell empty.
const char* glyph_of(unsigned command) {
  for (const tool_glyph& glyph : ToolGlyphs)
    if (glyph.command == command)
      return glyph.file;
  return nullptr;
}

// The glyphs side by side on a transparent ground, each in its 16 × 16 cell.
QImage tool_strip(int tool_bar_id) {
  // Zeros are separators and get no cell, so a cell's index counts buttons only. Bar 127 has 25
  // entries, 4 of them zero, which gives 21 cells and a strip of 336 × 16.
  std::vector<unsigned> buttons;
  for (unsigned id : halvane::tool_bar_buttons(tool_bar_id))
    if (id)
      buttons.push_back(id);
  QImage strip(QSize(ToolSize * int(buttons.size()), ToolSize), QImage::Format_ARGB32_Premultiplied);
  // A new QImage has uninitialised pixels, so the ground must be cleared before painting; cells
  // without a glyph would otherwise show garbage.
  strip.fill(Qt::transparent);
  QPainter p(&strip);
  // A command without a glyph is skipped but still uses up its index, so the pictures after it
  // stay aligned with their buttons. The target rectangle scales a drawing of another size to the
  // cell.
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (const char* file = glyph_of(buttons[i]))
      p.drawImage(QRect(ToolSize * int(i), 0, ToolSize, ToolSize), drawn(file)); // nothing when missing
  return strip;
}

QImage draw(int id) {
  if (id == halvane::res::ToolBar || id == halvane::res::ToolBarPlain)
    return tool_strip(id);
  // The strips have no entry in this table, hence the test above. A number found in neither place
  // gives a null image, which find_bitmap reports as no bitmap.
  for (const picture_file& picture : PictureFiles)
    if (picture.id == id)
      return drawn(picture.file);
  return {};
}

std::string encode_png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  // The string is a byte container here: PNG data contains zero bytes, so its length must come
  // from size() and not from a terminator.
  return bytes.toStdString();
}

} // namespace

halvane_pictures& halvane_pictures::instance() {
  // Made on the first call, which C++ keeps thread-safe for a local static. load recognises this
  // provider in the chain by this object's address.
  static halvane_pictures pictures;
  return pictures;
}

QImage halvane_pictures::image(std::string_view name) const {
  // Held while drawing too, so two threads that ask for the same picture at once draw it once.
  std::lock_guard lock(m_mutex);
  if (const auto known = m_images.find(name); known != m_images.end())
    return known->second;
  int id = 0;
  for (char c : name) {
    // The limit is tested before the digit is added, so id can't exceed 99999 * 10 + 9 = 999999
    // and the int can't overflow. "126" passes through 1, 12 and 126; "12a" is refused at the
    // letter.
    if (c < '0' || c > '9' || id > 99999)
      return {};
    id = id * 10 + (c - '0');
  }
  // An empty name skips the loop and would otherwise be looked up as number 0. Null images are not
  // stored, so unknown names don't fill the map.
  const QImage image = name.empty() ? QImage() : draw(id);
  if (!image.isNull())
    m_images.emplace(std::string(name), image);
  return image;
}

std::optional<std::string> halvane_pictures::find_bitmap(std::string_view name) const {
  // Must come before the lock below: image locks the same mutex, and locking it twice on one
  // thread is undefined behaviour.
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
  // The current provider is asked first and again if the chain holds it too. It may be null, which
  // the loop allows for.
  std::vector<const zov::gui::ResourceProvider*> providers{zov::gui::ResourceChain::current()};
  for (const zov::gui::ResourceProvider* provider : zov::gui::ResourceChain::chain())
    providers.push_back(provider);
  for (const zov::gui::ResourceProvider* provider : providers) {
    if (provider == &instance()) {
      if (const QImage own = instance().image(name); !own.isNull())
        return own;
    } else if (const std::optional<std::string> encoded = provider ? provider->find_bitmap(name) : std::nullopt) {
      // The first provider that returns bytes ends the search, even if they don't decode and the
      // result is a null image.
      return QImage::fromData(reinterpret_cast<const uchar*>(encoded->data()), int(encoded->size()));
    }
  }
  return {};
}
