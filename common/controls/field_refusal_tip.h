#pragma once
// A tip at a field that names what the field refused as it was typed, pasted or dropped: the
// field tip (platform/gui/field_tip.h), until the next key or click in the field
// (a key refused again shows it anew), until the field loses the focus or is hidden. A
// refusal never goes by with a bell alone, which many desktops never sound.

class QString;
class QWidget;

namespace zov::controls {

/// Shows text in the tip of field (one tip a field), replacing what it showed.
void show_refusal_tip(QWidget& field, const QString& text);

/// Hides the tip of field, when it shows one.
void hide_refusal_tip(QWidget& field);

/// The tip field shows now, or nullptr.
QWidget* shown_refusal_tip(const QWidget& field);

} // namespace zov::controls
