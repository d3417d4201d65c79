#pragma once
// c_view_para_tree: the base of the parameter tree views (form 914): the online and offline
// strips above the tree control 916, the tree's callback, and the tree's build, which runs in
// slices on the view's slice timer so the program stays responsive and the user can close the
// view in the middle. Closing sets the stop flag and ends the build: no slice runs after it.

#include "plugin/core/c_sliced_build.h"
#include "plugin/core/c_tree_sink.h"
#include "plugin/views/c_form_view.h"
#include "plugin/views/c_para_tree_ctrl.h"

#include <QIcon>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class c_mode_banners;

class c_view_para_tree : public c_form_view, public c_para_tree_callback {
  Q_OBJECT

public:
  static constexpr int FormId = 914;
  // The timer that runs the build's slices, one per tick.
  static constexpr unsigned SliceTimer = 1030;
  static constexpr unsigned SlicePeriod = 1; // ms
  static constexpr int DefaultWidth = 480; // pixels
  static constexpr int DefaultHeight = 420;

  ~c_view_para_tree() override;

  /// The common steps, then the strip of the present mode and the tree's callback.
  void on_initial_update() override;
  /// Room for a tree with its item texts and values when no stored size is given back.
  QSize sizeHint() const override;

  /// 0 after construction, 1 once the view's destruction has begun.
  uint32_t stop_flag() const { return m_stop; }
  bool building() const { return m_build.running(); }
  c_para_tree_ctrl& tree() const { return *m_tree; }
  c_mode_banners& banners() const { return *m_banners; }
  /// The icon of an image index of the tree's images; an empty icon outside them.
  QIcon image(int index) const;

protected:
  /// tree: the view's control (owned by the view from now on); timer: the delayed build's.
  c_view_para_tree(std::string_view key, c_para_tree_ctrl* tree, view_timer timer);

  /// Runs the slices on the slice timer, replacing a build in progress.
  void start_build(std::vector<c_sliced_build::slice> slices);
  /// The sink that puts the build's items into the tree, with icons by image index.
  c_tree_sink& sink();
  void set_images(std::vector<QIcon> images);
  /// The image and text of an item of the tree, as the sink gives them.
  void show_item(QTreeWidgetItem& item, const std::string& text, int image_index) const;

  void on_timer(unsigned id) override;

  // What a tree prints: its columns and rows (a row without cells is a separator row).
  struct print_table {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
  };
  /// Prints the table that make gives (made inside the plug-in's language resources) through
  /// the list output, titled by the document; nothing without a document.
  void print_through_list(const std::function<print_table()>& make);

private:
  class tree_sink;

  c_para_tree_ctrl* m_tree;
  std::unique_ptr<c_mode_banners> m_banners;
  std::unique_ptr<tree_sink> m_sink;
  c_sliced_build m_build;
  uint32_t m_stop = 0;
};
