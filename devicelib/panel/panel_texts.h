#pragma once
// The numbers of the panel view's texts in data/language/Pentrix_KUV2_F5.tsv, shown through
// zov::gui::text from the resources that are current.

namespace devicelib {
namespace panel_texts {

inline constexpr unsigned caption = 64200;
inline constexpr unsigned panel_picture = 64201;
inline constexpr unsigned display_view = 64202;

} // namespace panel_texts

} // namespace devicelib
