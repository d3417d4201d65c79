/*
 * Hosts the tree control under the mode strips, runs the sliced build on a timer and prints
 * tables. A derived view sets the images and then passes its slices to start_build; each slice
 * timer tick runs the next one, which adds items through tree_sink. Setting the stop flag, ending
 * the build and killing the timers comes first in destruction.
 */
#include "plugin/views/c_view_para_tree.h"

#include "platform/gui/document.h"
#include "platform/gui/qt_convert.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/dialogs/print_through_list_output.h"
#include "plugin/views/para_list_parts.h"

#include <QVBoxLayout>

// The build's items in the view's tree, each with its image and its item data.
class c_view_para_tree::tree_sink final : public c_tree_sink {
public:
  explicit tree_sink(const c_view_para_tree& view) : m_view(view) {}

  void use_images() override {}
  item insert(item parent, const std::string& text, int image, int32_t code) override {
    // A null parent makes a top-level item; otherwise the item is appended as the parent's last
    // child.
    auto* made = parent ? new QTreeWidgetItem(static_cast<QTreeWidgetItem*>(parent))
                        : new QTreeWidgetItem(&m_view.tree());
    m_view.show_item(*made, text, image);
    made->setData(0, c_para_tree_ctrl::ItemDataRole, code);
    return made;
  }
  void expand(item which) override { static_cast<QTreeWidgetItem*>(which)->setExpanded(true); }

  std::vector<QIcon> images;

private:
  const c_view_para_tree& m_view;
};

c_view_para_tree::c_view_para_tree(std::string_view key, c_para_tree_ctrl* tree, view_timer timer)
    : c_form_view(key, timer), m_tree(tree), m_sink(std::make_unique<tree_sink>(*this)) {
  // The Qt parent takes ownership, which is why the view keeps only a raw pointer and never
  // deletes the tree.
  m_tree->setParent(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The strips get the layout before the tree is added to it, which leaves the tree below them.
  m_banners = std::make_unique<c_mode_banners>(this, *layout);
  layout->addWidget(m_tree, 1); // keeps its left and top edges, stretches with the form
}

c_view_para_tree::~c_view_para_tree() {
  // The body runs while m_build and m_sink still exist. Ending the build here keeps a late tick
  // from using them during teardown.
  m_stop = 1;
  m_build.stop();
  timers().kill_all();
}

QSize c_view_para_tree::sizeHint() const { return c_form_view::sizeHint().expandedTo(QSize(DefaultWidth, DefaultHeight)); }

void c_view_para_tree::on_initial_update() {
  c_form_view::on_initial_update();
  m_banners->show_for(plugin_state().offline);
  m_tree->set_owner(this);
}

// Icons are looked up when an item is shown, so images set later do not change items already in
// the tree.
void c_view_para_tree::set_images(std::vector<QIcon> images) { m_sink->images = std::move(images); }

QIcon c_view_para_tree::image(int index) const {
  const bool known = index >= 0 && std::size_t(index) < m_sink->images.size();
  return known ? m_sink->images[std::size_t(index)] : QIcon();
}

void c_view_para_tree::show_item(QTreeWidgetItem& item, const std::string& text, int image_index) const {
  item.setText(0, zov::gui::to_qstring(text));
  item.setIcon(0, image(image_index));
}

void c_view_para_tree::start_build(std::vector<c_sliced_build::slice> slices) {
  m_build.start(std::move(slices));
  timers().set(SliceTimer, SlicePeriod);
}

void c_view_para_tree::on_timer(unsigned id) {
  if (id != SliceTimer)
    return;
  // The flag is tested first, so no slice runs once it is set. When tick reports that nothing is
  // left, the timer is killed instead of firing every millisecond for nothing.
  if (m_stop || !m_build.tick())
    timers().kill(SliceTimer);
}

c_tree_sink& c_view_para_tree::sink() { return *m_sink; }

void c_view_para_tree::print_through_list(const std::function<print_table()>& make) {
  const zov::gui::Document* doc = document();
  if (!doc)
    return;
  print_table table;
  {
    // The inner block limits the resource scope to making the table; it has ended before the list
    // output starts.
    const c_res_scope resources;
    table = make();
  }
  print_through_list_output(table.columns, table.rows, doc->title());
}
