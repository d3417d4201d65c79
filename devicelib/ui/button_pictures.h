#pragma once
// The pictures of the status window's buttons: a normal one, and a hot one while the mouse is
// over the button.

#include <QString>

class QPushButton;

namespace devicelib {

// The artwork files under :/pentrix_kuv2/ (16 × 16) of a button's two pictures.
struct ButtonPictures {
  QString normal;
  QString hot;
};

namespace button_pictures {
inline const ButtonPictures configuration{QStringLiteral("button_configuration.svg"),
                                          QStringLiteral("button_configuration_hot.svg")};
inline const ButtonPictures interlockings{QStringLiteral("button_interlockings.svg"),
                                          QStringLiteral("button_interlockings_hot.svg")};
inline const ButtonPictures save{QStringLiteral("button_save.svg"), QStringLiteral("button_save_hot.svg")};
} // namespace button_pictures

// Gives button its pictures, replacing the ones it had; the hot one shows while the mouse is
// over it.
void set_button_pictures(QPushButton& button, const ButtonPictures& pictures);

} // namespace devicelib
