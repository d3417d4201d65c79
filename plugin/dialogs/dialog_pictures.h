#pragma once
// The pictures of the plug-in's dialogs, drawn from data/artwork/plugin_dialogs (built in as
// ":/plugin_artwork/dialogs/..."): the pictures the dialog templates show by bitmap number
// (797 the PC, 799 the relay, 972 the parameter file on the PC, 791 the feeder picture, 968
// and 965 the strips of online and offline work, the gates
// and routing marks of the logic and routing dialogs), each in a picture control named for
// assistive tools, and the pictures of the list output dialog's buttons.

#include <QLabel>
#include <QPixmap>
#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace zov::gui {
class Dialog;
}

namespace dialog_pictures {

inline constexpr int Pc = 797;
inline constexpr int Relay = 799;
inline constexpr int ParameterFile = 972;
inline constexpr int FeederPicture = 791;
inline constexpr int OnlineStrip = 968;
inline constexpr int OfflineStrip = 965;
// The buttons of the list output dialog.
inline constexpr int CloseButton = 921;
inline constexpr int PrintButton = 923;
inline constexpr int RedirectButton = 925;
// The logic input dialog's gates.
inline constexpr int InverterGate = 926;
inline constexpr int AndGate = 927;
inline constexpr int OrGate = 928;
// Beside the routing choices: a signal routed out, routed in, nothing routed.
inline constexpr int SignalOut = 842;
inline constexpr int SignalIn = 844;
inline constexpr int SignalNone = 845;

/// The built-in artwork file ("set_switch.svg") as its resource path.
QString artwork(const char* file);
/// A centred picture named by the text of string id name.
QLabel* picture_label(const QPixmap& pixmap, unsigned name);
/// A picture control showing bitmap (one of the numbers above), named for what it shows; null
/// for a number without a picture.
QLabel* picture(int bitmap);
/// The strip of online or offline work along a window's top edge: a control as high as its
/// template gives (14 dialog units of its font), the strip's picture across its width at the
/// top and the text it stands for below it, which is also its accessible name.
class c_mode_strip final : public QLabel {
public:
  static constexpr int HeightInDialogUnits = 14;

  c_mode_strip(const QPixmap& strip, const QString& text);
  /// The strip's picture at its own size.
  const QPixmap& strip() const { return m_strip; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void fit_height();

  QPixmap m_strip;
};

/// The strip of OnlineStrip or OfflineStrip; null for another number.
c_mode_strip* mode_strip(int bitmap);
/// Adds the picture control `control` showing bitmap (one of the numbers above) to dialog;
/// the strip stretches across the dialog's width at its own height.
QLabel* add_picture(zov::gui::Dialog& dialog, int control, int bitmap);
/// A row of the picture of bitmap and control beside it, left-aligned.
QHBoxLayout* picture_beside(int bitmap, QWidget* control);
/// The same with the picture as the dialog's control `control`.
QHBoxLayout* picture_beside(zov::gui::Dialog& dialog, int control, int bitmap, QWidget* beside);
/// Gives button the picture of bitmap beside its text, and the hot text colour, blue
/// (0, 0, 255), while the mouse is over it.
void set_button_picture(QPushButton& button, int bitmap);

} // namespace dialog_pictures
