#pragma once
// The dispatcher's pictures by their resource number (data/artwork/dispatcher/icon_<n>.svg):
// the program's icon, the buttons' bitmaps and the two image lists of the mapping dialog.

#include <QIcon>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace dispatcher::ui {

inline constexpr int ProgramIcon = 128;
inline constexpr int HideBitmap = 130;
inline constexpr int ExitBitmap = 131;
inline constexpr int ClientInfoBitmap = 132;
inline constexpr int DoneBitmap = 136;

// The tree's images (16 x 16), by index.
inline constexpr std::array<int, 15> SmallImageIcons = {133, 136, 137, 139, 140, 135, 134, 141,
                                                        144, 146, 147, 149, 151, 153, 157};
// The server list's images (32 x 32), by index; each connection picks its own (registered or not).
inline constexpr std::array<int, 19> LargeImageIcons = {135, 134, 138, 141, 142, 144, 143, 146, 145, 147,
                                                        148, 149, 150, 151, 152, 153, 154, 157, 158};

namespace image {
inline constexpr int Sheet = 0;           // a mapping's destination and commtype
inline constexpr int Mapping = 1;         // a mapping, and the "Clients" item
inline constexpr int MappingSelected = 2;
inline constexpr int TxId = 3;
inline constexpr int RxId = 4;
inline constexpr int FirstServer = 5;     // server index n is image 5 + n
} // namespace image

inline int server_image(int32_t index) { return image::FirstServer + index; }

// The icon of a resource number; a null icon when the program has no such picture. The
// program's icon comes as drawn at build time; any other is drawn from its SVG when first
// shown or asked for its pictures.
QIcon resource_icon(int resource);

// The icons of the resources in order; false, with out left empty, when one is missing.
bool load_image_list(std::span<const int> resources, std::vector<QIcon>& out);

} // namespace dispatcher::ui
