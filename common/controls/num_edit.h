#pragma once
// CNumEdit: an edit field that holds one number. Every edit the user makes (typing, deleting,
// pasting, dropping, undoing) is checked at once: an edit that leaves no number within the
// limits is refused. The text, caret and selection stay as they were before it; the field
// beeps, sends refused() and shows a tip below itself (FieldTip) that names what was refused,
// why, and what the field waits for. A lone sign or point may stand while a number is being
// started. A comma is taken as the decimal separator and shown as the point every number of
// the suite is shown with. A double click selects the whole number (the point parts no words).
// An edit that would leave the field empty (Backspace or Delete on its last character, a cut
// or a deletion of the whole text) is no slip: the text before it comes back with the whole
// text selected, so that the next digits replace it, and nothing is refused after it. Typing
// anew after deleting a number therefore gives the number typed ("1.2", End, three
// Backspaces, "1,5": 1.5).
// The rule after a refusal is the one that never makes a number the user did not mean:
// - A decimal sign typed right beside the one the number holds ("1..5", "1.,5") is a doubled
//   key with one reading: it alone is refused, its tip says the number has its decimal sign,
//   and the keys after it are taken ("1..5" gives 1.5). The next key taken ends the tip.
// - Any other slip ("2x51", "1e3", "1.2.5", a comma in a whole-number field, a digit beyond
//   the limits) has no one reading ("2x51" may be 251, 2.51 or 2), so nothing typed after it
//   joins the number: every further character typed, pasted or dropped is refused the same
//   way, and Return or Enter does not reach the dialog's default button, until the user
//   corrects: a key that types no character (Backspace, Delete, an arrow, Home, End, Ctrl+A,
//   Escape, Tab, ...), a mouse press in the field, the field losing focus, or a change of the
//   selection or the text by the program. The tip stays that long and says so ("2x51" shows
//   "2" with the tip; its OK is pressed only after a correction). Then typing goes on from the
//   caret. Characters already waiting when such an edit is refused, and the auto-repeats of a
//   key held through the refusal, are dropped without a signal.
// Texts the program writes with setText are not checked. A field of whole numbers or of a fixed
// count of decimals (SetDecimalLimit) refuses a decimal sign or a decimal beyond its count as a
// slip of the second kind: "2,5" stays "2", never 25 or 2.5.

#include "common/controls/num_edit_model.h"

#include <QLineEdit>
#include <QString>

#include <optional>

class FieldTip;
class QKeyEvent;
class QMouseEvent;

class CNumEdit : public QLineEdit {
  Q_OBJECT

public:
  // The numbers of the refusal tip's texts, looked up in the resources that are current (the
  // using program's language table holds them): what was refused ("%s" the characters, or a
  // change that typed none), the reason, and what the field waits for after a slip.
  static constexpr unsigned refused_characters_text = 63434;
  static constexpr unsigned refused_change_text = 63435;
  static constexpr unsigned doubled_decimal_sign_text = 63436;
  static constexpr unsigned whole_numbers_only_text = 63437;
  static constexpr unsigned most_decimals_text = 63438; // "%s": the count
  static constexpr unsigned number_range_text = 63439;  // "%s" twice: the limits
  static constexpr unsigned a_number_only_text = 63440;
  static constexpr unsigned correct_first_text = 63441;

  explicit CNumEdit(QWidget* parent = nullptr);
  ~CNumEdit() override;

  // Adds count steps to the number, kept within the limits; SetNumber's result.
  int StepBy(int count);
  float GetStep() const { return m_model.step(); }
  void SetStep(float step) { m_model.set_step(step); }
  void GetLimits(float& minimum, float& maximum) const;
  void SetLimits(float minimum, float maximum) { m_model.set_limits(minimum, maximum); }
  // The most decimals a typed number may have, 0 for a field of whole numbers: a key that
  // would give it more (a decimal sign in a field of whole numbers, a third decimal in a field
  // of two, an exponent) is refused like any other slip. Nothing: as many as typed.
  std::optional<unsigned> GetDecimalLimit() const { return m_model.decimal_limit(); }
  void SetDecimalLimit(std::optional<unsigned> limit) { m_model.set_decimal_limit(limit); }
  bool GetShowErrors() const { return m_model.show_errors(); }
  // With errors shown, a check that finds no number or one out of range says so in a box.
  void SetShowErrors(bool on) { m_model.set_show_errors(on); }

  // The check result of text (zov::controls::NumCheck as its value).
  int CheckText(const QString& text);
  int CheckWindowText();
  // Writes value with the decimals collected so far; 0 (text unchanged) when it is outside
  // the limits or not finite, else 1.
  int SetNumber(float value);
  // The number shown; the minimum when the text is not a valid number.
  float GetNumber();
  // The number of the field's text by the field's rule (a comma read as the decimal point), in
  // double precision, which a 32-bit raw value needs; within the limits or not. Nothing when
  // the text is no number.
  std::optional<double> TypedNumber() const;
  // The format values are written with from now on, after value's decimals were counted.
  QString MakeFormat(float value);
  unsigned decimals() const { return m_model.decimals(); }

signals:
  // An edit by the user was refused: undone, or its key not taken.
  void refused();

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  int report(zov::controls::NumCheck result) const;
  // Where the caret and the selection stood before an edit.
  struct Caret {
    int position = 0;
    int selection_start = -1;
    int selection_length = 0;
  };
  Caret caret() const;
  void put_caret(const Caret& caret);
  void settle_edit(const QString& before, const Caret& caret_before);
  void take_back_whole(const QString& before);
  void refuse_edit(const QString& before, const QString& after, const Caret& caret_before);
  void refuse(const QString& before, const Caret& caret_before);
  QString refusal_text(const QString& before, const QString& after, zov::controls::Refusal why) const;
  QString reason_text(zov::controls::Refusal why) const;
  void show_tip(const QString& shown);
  void take_away_tip();
  void end_refusal();
  bool holds_back(const QEvent& event) const;
  void signal_refusal();
  static bool corrects(const QEvent& event);
  bool drops(const QKeyEvent& event) const;
  void drop_waiting_characters();

  zov::controls::NumEditModel m_model;
  bool m_edited = false;           // the user changed the text in the event being handled
  int m_handling = 0;              // depth of the events of this field being handled
  bool m_refusing = false;         // from a refused edit until the user corrects
  bool m_dropping_waiting = false; // until the characters queued before a refusal are gone
  bool m_dropping_repeats = false; // until the key held through a refusal is released
  FieldTip* m_tip = nullptr;       // made at the first refusal
  QString m_key_text;              // of the key press being handled
};
