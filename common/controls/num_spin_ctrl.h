#pragma once
// CNumSpinCtrl: the up and down arrows beside a CNumEdit, its buddy. The control keeps no
// value of its own: the value, its limits and its step live in the buddy, and each arrow (a
// click, a held button, or the Up and Down keys in the buddy) steps the buddy's number by one
// step, kept within its limits. Every operation that needs the buddy does nothing without
// one. The arrows are named by their direction on the accessibility bus.

#include <QPointer>
#include <QWidget>

#include <optional>
#include <utility>

class CNumEdit;
class QToolButton;

class CNumSpinCtrl : public QWidget {
  Q_OBJECT

public:
  // The numbers of the arrows' names ("Up", "Down"), looked up in the resources that are
  // current (the using program's language table holds them).
  static constexpr unsigned up_text = 63432;
  static constexpr unsigned down_text = 63433;

  explicit CNumSpinCtrl(QWidget* parent = nullptr);
  ~CNumSpinCtrl() override;

  // Makes buddy the field the arrows step; it starts at 0.
  void SetBuddy(CNumEdit* buddy);
  CNumEdit* GetBuddy() const { return m_buddy; }
  void SetRange(float minimum, float maximum);
  void GetRange(float& minimum, float& maximum) const;
  void SetPos(float value);
  // The buddy's number; 0 without a buddy.
  float GetPos() const;
  void SetStep(float step);
  float GetStep() const;
  // Bounds of the arrows' own within the buddy's limits, for a buddy that takes a wider number
  // as typed than its arrows give (so that its window can name a typed number out of bounds
  // when OK is pressed); without them the arrows step within the buddy's limits.
  void SetArrowRange(float minimum, float maximum);
  // The arrows' bounds: their own, else the buddy's limits.
  void GetArrowRange(float& minimum, float& maximum) const;

  QToolButton* up() const { return m_up; }
  QToolButton* down() const { return m_down; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void step(int count);

  QPointer<CNumEdit> m_buddy;
  std::optional<std::pair<float, float>> m_arrow_range;
  QToolButton* m_up;
  QToolButton* m_down;
};

// A field of whole numbers within minimum .. maximum with its arrows, side by side in row
// (owned by parent); step is what an arrow adds.
struct WholeNumberSpin {
  QWidget* row;
  CNumEdit* edit;
  CNumSpinCtrl* spin;
};
WholeNumberSpin make_whole_number_spin(QWidget* parent, float minimum, float maximum, float step, float value);
