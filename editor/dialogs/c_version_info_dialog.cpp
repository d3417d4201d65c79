/*
 * Shows a drawing's version information with an editable comment, and also holds the program's
 * about box. SetModel must come before DoModal: it copies the values that on_init_dialog puts into
 * the labels and the property tree. on_ok hands the comment back to the model, while on_cancel
 * leaves the model alone; both store the window's place in the registry, where the next run finds
 * it. The about box shares only small helpers with this dialog and keeps no state between runs.
 */
#include "editor/dialogs/c_version_info_dialog.h"

#include "common/registry/registry.h"
#include "common/registry/stored_place.h"
#include "platform/gui/window_on_screen.h"
#include "editor/dialogs/c_caption_static.h"
#include "common/controls/c_property_tree_ctrl.h"
#include "common/controls/c_transparent_bitmap.h"
#include "editor/dialogs/dialog_parts.h"
#include "editor/dialogs/dialog_texts.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/svg_picture.h"
#include "platform/gui/texts.h"
#include "platform/text/cp1252.h"
#include "platform/text/text_fill.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <array>

namespace pentrix {
namespace {

// ColorRef holds blue in the high byte and red in the low one, so this is red 0x76, green 0x9F,
// blue 0xD3.
constexpr zov::gui::ColorRef banner_colour = 0xD39F76;
constexpr zov::gui::ColorRef comment_colour = 0xFF0000; // blue

const QString banner_picture = ":/pentrix_artwork/version_banner.svg";
const QString about_picture = ":/pentrix_artwork/about_picture.svg";
const QString program_icon = ":/pentrix_artwork/program_icon.svg";

// Plain text is set explicitly because QLabel otherwise guesses the format, and a name from the
// drawing that looks like markup would be rendered as such.
QLabel* static_text(zov::gui::Dialog& dialog, int id) {
  auto* label = new QLabel;
  label->setTextFormat(Qt::PlainText);
  dialog.add_control(id, label);
  return label;
}

QFrame* etched_line() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

// The label holds only a pixmap, so the accessible name is what a screen reader has to go by.
QLabel* picture(zov::gui::Dialog& dialog, int id, const QString& file, QSize size, unsigned name) {
  auto* label = new QLabel;
  label->setPixmap(zov::draw_svg(file, size));
  label->setAccessibleName(zov::gui::text(name));
  dialog.add_control(id, label);
  return label;
}

} // namespace

// The four device texts need consecutive ids: type 1 gives the first and type 4 the one three
// further on, while 0 or 5 gives the invalid text.
std::string device_type_name(int type) {
  return zov::load_string(type >= 1 && type <= 4 ? texts::device_kuv2_f3 + static_cast<unsigned>(type - 1)
                                            : texts::device_invalid);
}

std::optional<QRect> read_version_dialog_place() {
  CRegistry registry(HKEY_CURRENT_USER);
  if (!registry.Open(HKEY_CURRENT_USER, version_dialog_key))
    return std::nullopt;
  const std::optional<zov::StoredPlace> place = ReadStoredPlace(registry);
  if (!place)
    return std::nullopt;
  return QRect(place->left, place->top, place->width(), place->height());
}

// The key is created only when it cannot be opened.
bool write_version_dialog_place(const QRect& rect) {
  CRegistry registry(HKEY_CURRENT_USER);
  if (!registry.Open(HKEY_CURRENT_USER, version_dialog_key) && !registry.CreateKey(HKEY_CURRENT_USER, version_dialog_key))
    return false;
  // Right and bottom are stored as the first column and row beyond the rectangle. Left 10 with
  // width 300 stores 310, whereas QRect::right() would give 309. Writing stops at the first
  // failure, so values written before it remain.
  return registry.Write("top", rect.top()) && registry.Write("left", rect.left()) &&
         registry.Write("right", rect.left() + rect.width()) && registry.Write("bottom", rect.top() + rect.height());
}

CVersionInfoDialog::CVersionInfoDialog(QWidget* parent)
    : Dialog(dialog_id, parent), m_caption(new CCaptionStatic) {
  setWindowTitle(zov::gui::text(texts::version_caption));
  setSizeGripEnabled(true); // the size the user gives it is stored with its place
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addWidget(picture(*this, IdcPicture, banner_picture, {330, 60}, texts::version_picture));
  layout->addWidget(static_text(*this, IdcSavedBy));
  layout->addWidget(static_text(*this, IdcDateTime));
  layout->addWidget(etched_line());
  add_control(IdcCaption, m_caption);
  layout->addWidget(m_caption);
  layout->addWidget(static_text(*this, IdcDeviceType));
  layout->addWidget(static_text(*this, IdcDeviceVersion));
  layout->addWidget(etched_line());
  // Remembers the slot above the buttons, because the tree is created after them but has to appear
  // here.
  const int tree_place = layout->count();
  layout->addLayout(ok_cancel_row(*this, false));
  // Made after the buttons: the focus starts on OK, where Enter closes the dialog, and the
  // tree comes next by Tab.
  m_tree = new CPropertyTreeCtrl(this);
  m_tree->setMinimumHeight(110);
  // The stretch of 1 gives the tree the extra height when the user enlarges the dialog.
  layout->insertWidget(tree_place, m_tree, 1);
}

CVersionInfoDialog::~CVersionInfoDialog() = default;

// The model is kept by pointer and written to in on_ok, so it must outlive the dialog's run. The
// other values are copies and do not follow later changes in the model.
void CVersionInfoDialog::SetModel(CExtDataModel& model) {
  m_model = &model;
  m_info = model.version_info();
  m_comment = m_info.comment;
  m_format_version = model.format_version();
  m_device_version = model.device_version();
  m_device_type = model.device_type();
}

// The flag has to be set before the run starts, since fill_tree reads it while building the
// comment item.
int CVersionInfoDialog::DoModal(bool read_only) {
  m_read_only = read_only;
  return do_modal();
}

// Create comes before the items are inserted, and the category before the comment item that hangs
// under it. ExpandAllItems comes last so that it covers both.
void CVersionInfoDialog::fill_tree() {
  m_tree->Create(m_tree->geometry(), proptree::tree_style::grey_gutter | proptree::tree_style::grey_categories,
                 IdcTree);
  m_tree->set_accessible_name(zov::gui::text(texts::comments_category));
  m_tree->SetNotify(true, this);
  m_tree->SetColumn(80);
  m_category = m_tree->insert<proptree::CPropertyTreeItem>();
  m_category->SetLabelText(zov::load_string(texts::comments_category));
  m_comment_item = m_tree->insert<proptree::CPropertyTreeEditItem>(m_category);
  m_comment_item->SetLabelText(zov::load_string(texts::comment_label));
  m_comment_item->CreateEditItem(proptree::edit_flag::multi_line,
                                 proptree::edit_style::want_return | proptree::edit_style::auto_vscroll);
  // The drawing keeps its version texts as 8-bit (Windows-1252) text.
  m_comment_item->SetText(m_comment.empty() ? zov::load_string(texts::comments_placeholder)
                                            : zov::cp1252_to_utf8(m_comment));
  m_comment_item->SetTextColor(comment_colour);
  m_comment_item->ReadOnly(m_read_only);
  m_tree->ExpandAllItems();
}

void CVersionInfoDialog::on_init_dialog() {
  fill_tree();
  set_item_text(IdcSavedBy, zov::fill_placeholders(zov::load_string(texts::saved_by), {zov::cp1252_to_utf8(m_info.saved_by)}));
  set_item_text(IdcDateTime, zov::fill_placeholders(zov::load_string(texts::date_and_time), {m_info.date, m_info.time}));
  set_item_text(IdcDeviceType,
                zov::fill_placeholders(zov::load_string(texts::format_for_device), {device_type_name(m_device_type)}));
  QFont font("Arial");
  // A size in pixels keeps the text height independent of the screen's DPI setting.
  font.setPixelSize(14);
  font.setWeight(QFont::Black);
  font.setStyleStrategy(QFont::PreferAntialias);
  m_caption->setFont(font);
  m_caption->SetCaption(qt_filled(texts::version_banner, {zov::load_string(texts::file_format), m_format_version}));
  // With equal colours at both ends the gradient comes out as one flat colour. Setting them after
  // SetCaption is fine, because update() only schedules the repaint and the fields are read when
  // it happens.
  m_caption->left_colour = banner_colour;
  m_caption->right_colour = banner_colour;
  m_caption->alignment = CCaptionStatic::left;
  set_item_text(IdcDeviceVersion, zov::fill_placeholders(zov::load_string(texts::for_version), {m_device_version}));
  // The stored place may lie on a screen that is no longer connected. setGeometry goes first
  // because keep_on_screen works on the dialog itself, not on a rectangle.
  if (const std::optional<QRect> place = read_version_dialog_place()) {
    setGeometry(*place);
    zov::gui::keep_on_screen(*this);
  } else
    write_version_dialog_place(geometry()); // makes the key, as a first run does
}

// geometry() leaves out the window frame, as setGeometry does, so the place does not creep by the
// frame's size from run to run.
void CVersionInfoDialog::save_place() { write_version_dialog_place(geometry()); }

void CVersionInfoDialog::on_ok() {
  // The item exists only once fill_tree has run; before that, the comment copied by SetModel
  // stands. The tree works in UTF-8, so the text is converted back to the drawing's encoding.
  m_comment = m_comment_item ? zov::utf8_to_cp1252(m_comment_item->GetText()) : m_comment;
  if (m_model) {
    // Starting from the copied record sends saved-by, date and time back as they were read, with
    // only the comment replaced.
    CExtDataModel::VersionInfo info = m_info;
    info.comment = m_comment;
    m_model->set_version_info(std::move(info));
  }
  save_place();
  end_dialog(zov::IdOk);
}

// An edited comment is dropped here, and comment() still returns the text from before the edit.
void CVersionInfoDialog::on_cancel() {
  save_place();
  end_dialog(zov::IdCancel);
}

namespace {

// The about box's picture area: its picture with the mask colour left out.
class AboutPicture : public QWidget {
public:
  AboutPicture() : m_bitmap(about_picture, CAboutDialog::mask_colour) {
    // The widget has no layout or size hint of its own, so without this minimum the row could
    // shrink it below the picture's size.
    setMinimumSize(m_bitmap.image().size());
    setAccessibleName(zov::gui::text(texts::about_picture));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    m_bitmap.Draw(painter, 0, 0);
  }

private:
  zov::controls::CTransparentBitmap m_bitmap;
};

} // namespace

CAboutDialog::CAboutDialog(QWidget* parent) : Dialog(dialog_id, parent) {
  setWindowTitle(zov::gui::text(texts::about_caption));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  auto* icon = new QLabel;
  icon->setPixmap(zov::draw_svg(program_icon, {32, 32}));
  icon->setAccessibleName(zov::gui::text(texts::program_icon));
  row->addWidget(icon, 0, Qt::AlignTop);
  auto* name = new QLabel(zov::gui::text(texts::about_version));
  // The stretch gives spare width to the text, which keeps the icon at the left edge and the
  // picture at the right.
  row->addWidget(name, 1);
  auto* picture_area = new AboutPicture;
  add_control(IdcPicture, picture_area);
  row->addWidget(picture_area);
  layout->addLayout(row);
  layout->addLayout(ok_cancel_row(*this, false));
}

} // namespace pentrix
