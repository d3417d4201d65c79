#pragma once
// The main program's own pictures, by their resource numbers: the splash screen (11), the
// program-tree images (9), the animated window icon (23), the window icon (126), the tool bar
// strips (127, 128: one 16 × 16 image per button, separators left out) and the pictures of
// the information dialog (110, 17). They are SVG files under data/artwork, drawn at build
// time at the size each declares and built into the program as plain pixels, so that the start
// parses no SVG and the splash screen shows before any font is loaded; each is taken on first
// use and kept, and encoded as PNG only for a caller that asks for the encoded picture. The
// connection picture (19) is among them too, for the language libraries that carry none; one
// that carries its own is asked first (load).

#include "platform/gui/resource_provider.h"

#include <QImage>

#include <map>
#include <mutex>

class halvane_pictures final : public zov::gui::ResourceProvider {
public:
  static halvane_pictures& instance();

  std::optional<std::string> find_string(unsigned) const override { return std::nullopt; }
  std::optional<std::string> find_bitmap(std::string_view name) const override;
  std::string name() const override { return "Halvane"; }

  // The picture of a bitmap resource from the current resources, or a null image.
  static QImage load(int id);

private:
  halvane_pictures() = default;
  // The picture drawn, or a null image for a name that is none of the program's pictures.
  QImage image(std::string_view name) const;

  mutable std::mutex m_mutex;
  mutable std::map<std::string, QImage, std::less<>> m_images;
  mutable std::map<std::string, std::string, std::less<>> m_encoded;
};
