#include "editor/draw/draw_model.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace draw {

// One step of the undo and redo histories.
class Action {
public:
  virtual ~Action() = default;
  virtual void undo(DrawModel& model) = 0;
  virtual void redo(DrawModel& model) = 0;
};

namespace {

// Every shape of a tree, the root first.
template <class Visit>
void visit_tree(Shape& shape, Visit&& visit) {
  visit(shape);
  for (Shape* child : shape.children())
    visit_tree(*child, visit);
}

} // namespace

// Shapes entering (insert) or leaving (delete) the model; the shapes outside it are held here.
class PresenceAction final : public Action {
public:
  struct Entry {
    std::size_t index;
    ShapeId id;
    std::unique_ptr<Shape> held;
  };
  PresenceAction(bool inserting, std::vector<Entry> entries)
      : m_inserting(inserting), m_entries(std::move(entries)) {}

  void undo(DrawModel& model) override { m_inserting ? take_out(model) : put_back(model); }
  void redo(DrawModel& model) override { m_inserting ? put_back(model) : take_out(model); }

private:
  void take_out(DrawModel& model) {
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
      it->held = model.take(it->id, &it->index);
  }
  void put_back(DrawModel& model) {
    for (Entry& entry : m_entries)
      if (entry.held)
        model.place(std::move(entry.held), entry.index);
  }

  bool m_inserting;
  std::vector<Entry> m_entries; // ascending by index
};

class MoveAction final : public Action {
public:
  MoveAction(std::vector<ShapeId> ids, std::int32_t dx, std::int32_t dy) : m_ids(std::move(ids)), m_dx(dx), m_dy(dy) {}
  void undo(DrawModel& model) override { apply(model, -m_dx, -m_dy); }
  void redo(DrawModel& model) override { apply(model, m_dx, m_dy); }

  static void apply(DrawModel& model, const std::vector<ShapeId>& ids, std::int32_t dx, std::int32_t dy) {
    for (ShapeId id : ids)
      if (Shape* shape = model.find(id)) {
        shape->move_by(dx, dy);
        model.notify_observer(notice::shape_changed, shape);
      }
  }

private:
  void apply(DrawModel& model, std::int32_t dx, std::int32_t dy) { apply(model, m_ids, dx, dy); }

  std::vector<ShapeId> m_ids;
  std::int32_t m_dx;
  std::int32_t m_dy;
};

class PropertyAction final : public Action {
public:
  struct Entry {
    ShapeId id;
    PropertyValue old_value;
  };
  PropertyAction(PropertyId property, PropertyValue value, std::vector<Entry> entries)
      : m_property(property), m_value(std::move(value)), m_entries(std::move(entries)) {}

  void undo(DrawModel& model) override {
    for (const Entry& entry : m_entries)
      set(model, entry.id, entry.old_value);
  }
  void redo(DrawModel& model) override {
    for (const Entry& entry : m_entries)
      set(model, entry.id, m_value);
  }

private:
  void set(DrawModel& model, ShapeId id, const PropertyValue& value) {
    if (Shape* shape = model.find(id)) {
      shape->set_property(m_property, value);
      model.notify_observer(notice::shape_changed, shape);
    }
  }

  PropertyId m_property;
  PropertyValue m_value;
  std::vector<Entry> m_entries;
};

class ModelPropertyAction final : public Action {
public:
  ModelPropertyAction(PropertyId property, PropertyValue old_value, PropertyValue value)
      : m_property(property), m_old(std::move(old_value)), m_value(std::move(value)) {}
  void undo(DrawModel& model) override { model.apply_model_property(m_property, m_old); }
  void redo(DrawModel& model) override { model.apply_model_property(m_property, m_value); }

private:
  PropertyId m_property;
  PropertyValue m_old;
  PropertyValue m_value;
};

// Shapes exchanged in place for copies that carry their ids; undo and redo exchange them again.
class SwapAction final : public Action {
public:
  struct Entry {
    ShapeId id;
    std::unique_ptr<Shape> held;
  };
  explicit SwapAction(std::vector<Entry> entries) : m_entries(std::move(entries)) {}
  void undo(DrawModel& model) override { swap(model); }
  void redo(DrawModel& model) override { swap(model); }

  void swap(DrawModel& model) {
    for (Entry& entry : m_entries) {
      std::size_t index = 0;
      std::unique_ptr<Shape> current = model.take(entry.id, &index);
      if (!current)
        continue;
      model.place(std::move(entry.held), index);
      entry.held = std::move(current);
    }
  }

private:
  std::vector<Entry> m_entries;
};

// Steps recorded as one action: undone last to first.
class CompoundAction final : public Action {
public:
  explicit CompoundAction(std::vector<std::unique_ptr<Action>> steps) : m_steps(std::move(steps)) {}
  void undo(DrawModel& model) override {
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it)
      (*it)->undo(model);
  }
  void redo(DrawModel& model) override {
    for (auto& step : m_steps)
      step->redo(model);
  }

private:
  std::vector<std::unique_ptr<Action>> m_steps;
};

namespace {

// Gives copy the ids of original, shape by shape (a copy has the same tree).
void copy_ids(Shape& original, Shape& copy) {
  copy.set_id(original.id());
  const std::vector<Shape*> from = original.children();
  const std::vector<Shape*> to = copy.children();
  for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
    copy_ids(*from[i], *to[i]);
}

} // namespace

DrawModel::DrawModel() = default;
DrawModel::~DrawModel() = default;

Shape* DrawModel::find(ShapeId id) const {
  if (id == 0)
    return nullptr;
  Shape* found = nullptr;
  for (const auto& shape : m_shapes) {
    visit_tree(*shape, [&](Shape& s) {
      if (!found && s.id() == id)
        found = &s;
    });
    if (found)
      return found;
  }
  return nullptr;
}

bool DrawModel::accept_new_shape(Shape&, const std::vector<Shape*>&) { return true; }

ShapeId DrawModel::insert(std::unique_ptr<Shape> shape) {
  std::vector<ShapeId> ids;
  std::vector<std::unique_ptr<Shape>> one;
  one.push_back(std::move(shape));
  return insert_all(std::move(one), &ids) ? ids.front() : 0;
}

bool DrawModel::insert_all(std::vector<std::unique_ptr<Shape>> shapes, std::vector<ShapeId>* ids) {
  std::vector<Shape*> batch;
  for (auto& shape : shapes) {
    if (!shape || !accept_new_shape(*shape, batch))
      return false;
    batch.push_back(shape.get());
  }
  if (shapes.empty())
    return false;
  std::vector<PresenceAction::Entry> entries;
  for (auto& shape : shapes) {
    assign_ids(*shape);
    const ShapeId id = shape->id();
    if (ids)
      ids->push_back(id);
    entries.push_back({m_shapes.size(), id, nullptr});
    place(std::move(shape), m_shapes.size());
  }
  record(std::make_unique<PresenceAction>(true, std::move(entries)));
  return true;
}

bool DrawModel::remove(const std::vector<ShapeId>& ids) {
  std::vector<std::pair<std::size_t, ShapeId>> found;
  for (std::size_t i = 0; i < m_shapes.size(); ++i)
    if (std::find(ids.begin(), ids.end(), m_shapes[i]->id()) != ids.end())
      found.emplace_back(i, m_shapes[i]->id());
  if (found.empty())
    return false;
  std::vector<PresenceAction::Entry> entries;
  for (const auto& [index, id] : found)
    entries.push_back({index, id, nullptr});
  auto action = std::make_unique<PresenceAction>(false, std::move(entries));
  action->redo(*this);
  record(std::move(action));
  return true;
}

bool DrawModel::move(const std::vector<ShapeId>& ids, std::int32_t dx, std::int32_t dy) {
  std::vector<ShapeId> present;
  for (ShapeId id : ids)
    if (find(id))
      present.push_back(id);
  if (present.empty())
    return false;
  MoveAction::apply(*this, present, dx, dy);
  record(std::make_unique<MoveAction>(std::move(present), dx, dy));
  return true;
}

std::unique_ptr<Action> DrawModel::change_property(const std::vector<ShapeId>& ids, PropertyId id,
                                                   const PropertyValue& value) {
  std::vector<PropertyAction::Entry> entries;
  for (ShapeId shape_id : ids) {
    Shape* shape = find(shape_id);
    if (!shape)
      continue;
    std::optional<PropertyValue> old = shape->property(id);
    if (old && shape->set_property(id, value)) {
      entries.push_back({shape_id, std::move(*old)});
      notify_observer(notice::shape_changed, shape);
    }
  }
  if (entries.empty())
    return nullptr;
  return std::make_unique<PropertyAction>(id, value, std::move(entries));
}

bool DrawModel::set_property(const std::vector<ShapeId>& ids, PropertyId id, const PropertyValue& value) {
  std::unique_ptr<Action> action = change_property(ids, id, value);
  if (!action)
    return false;
  record(std::move(action));
  return true;
}

bool DrawModel::set_properties(const std::vector<ShapeId>& ids,
                               const std::vector<std::pair<PropertyId, PropertyValue>>& values) {
  std::vector<std::unique_ptr<Action>> actions;
  for (const auto& [id, value] : values)
    if (std::unique_ptr<Action> action = change_property(ids, id, value))
      actions.push_back(std::move(action));
  if (actions.empty())
    return false;
  record(std::make_unique<CompoundAction>(std::move(actions)));
  return true;
}

bool DrawModel::reshape(const std::vector<ShapeId>& ids, const std::function<void(Shape&)>& change) {
  std::vector<SwapAction::Entry> entries;
  for (const auto& shape : m_shapes)
    if (std::find(ids.begin(), ids.end(), shape->id()) != ids.end()) {
      std::unique_ptr<Shape> copy = shape->clone();
      copy_ids(*shape, *copy);
      change(*copy);
      entries.push_back({shape->id(), std::move(copy)});
    }
  if (entries.empty())
    return false;
  auto action = std::make_unique<SwapAction>(std::move(entries));
  action->redo(*this);
  record(std::move(action));
  return true;
}

bool DrawModel::replace(const std::vector<ShapeId>& ids, std::vector<std::unique_ptr<Shape>> replacements,
                        std::vector<ShapeId>* new_ids) {
  std::vector<PresenceAction::Entry> removed;
  for (std::size_t i = 0; i < m_shapes.size(); ++i)
    if (std::find(ids.begin(), ids.end(), m_shapes[i]->id()) != ids.end())
      removed.push_back({i, m_shapes[i]->id(), nullptr});
  if (removed.empty() || std::any_of(replacements.begin(), replacements.end(), [](const auto& s) { return !s; }))
    return false;
  const std::size_t first = removed.front().index;
  std::vector<std::unique_ptr<Action>> steps;
  steps.push_back(std::make_unique<PresenceAction>(false, std::move(removed)));
  steps.back()->redo(*this);
  std::vector<PresenceAction::Entry> inserted;
  for (auto& shape : replacements) {
    assign_ids(*shape);
    if (new_ids)
      new_ids->push_back(shape->id());
    inserted.push_back({first + inserted.size(), shape->id(), nullptr});
    place(std::move(shape), inserted.back().index);
  }
  steps.push_back(std::make_unique<PresenceAction>(true, std::move(inserted)));
  record(std::make_unique<CompoundAction>(std::move(steps)));
  return true;
}

std::optional<PropertyValue> DrawModel::model_property(PropertyId id) const {
  const Margins& m = m_settings.margins;
  switch (id) {
  case PropertyId::model_caption: return PropertyValue(m_settings.caption);
  case PropertyId::margin_left: return PropertyValue(m.left);
  case PropertyId::margin_top: return PropertyValue(m.top);
  case PropertyId::margin_right: return PropertyValue(m.right);
  case PropertyId::margin_bottom: return PropertyValue(m.bottom);
  default: return std::nullopt;
  }
}

bool DrawModel::apply_model_property(PropertyId id, const PropertyValue& value) {
  if (id == PropertyId::model_caption) {
    if (!std::holds_alternative<std::string>(value))
      return false;
    m_settings.caption = std::get<std::string>(value);
  } else {
    if (!std::holds_alternative<std::int32_t>(value))
      return false;
    const std::int32_t v = std::get<std::int32_t>(value);
    Margins& m = m_settings.margins;
    switch (id) {
    case PropertyId::margin_left: m.left = v; break;
    case PropertyId::margin_top: m.top = v; break;
    case PropertyId::margin_right: m.right = v; break;
    case PropertyId::margin_bottom: m.bottom = v; break;
    default: return false;
    }
  }
  notify_observer(notice::settings_changed);
  return true;
}

bool DrawModel::set_model_property(PropertyId id, const PropertyValue& value) {
  std::optional<PropertyValue> old = model_property(id);
  if (!old || !apply_model_property(id, value))
    return false;
  record(std::make_unique<ModelPropertyAction>(id, std::move(*old), value));
  return true;
}

void DrawModel::record(std::unique_ptr<Action> action) {
  m_undo.push_back(std::move(action));
  trim(m_undo, m_max_undo);
  m_redo.clear();
  set_modified_flag(true);
}

void DrawModel::trim(std::deque<std::unique_ptr<Action>>& history, int max) {
  while (history.size() > static_cast<std::size_t>(max))
    history.pop_front();
}

bool DrawModel::undo() {
  if (m_undo.empty())
    return false;
  std::unique_ptr<Action> action = std::move(m_undo.back());
  m_undo.pop_back();
  action->undo(*this);
  m_redo.push_back(std::move(action));
  trim(m_redo, m_max_redo);
  set_modified_flag(true);
  return true;
}

bool DrawModel::redo() {
  if (m_redo.empty())
    return false;
  std::unique_ptr<Action> action = std::move(m_redo.back());
  m_redo.pop_back();
  action->redo(*this);
  m_undo.push_back(std::move(action));
  trim(m_undo, m_max_undo);
  set_modified_flag(true);
  return true;
}

void DrawModel::set_max_undo_action_count(int count) {
  m_max_undo = std::max(0, count);
  trim(m_undo, m_max_undo);
}

void DrawModel::set_max_redo_action_count(int count) {
  m_max_redo = std::max(0, count);
  trim(m_redo, m_max_redo);
}

void DrawModel::clear_undo_history() {
  m_undo.clear();
  m_redo.clear();
}

void DrawModel::reset_content() {
  clear_undo_history();
  m_shapes.clear();
  notify_observer(notice::content_reset);
}

void DrawModel::replace_content(std::vector<std::unique_ptr<Shape>> shapes, const ModelSettings& settings) {
  clear_undo_history();
  m_shapes = std::move(shapes);
  for (auto& shape : m_shapes)
    assign_ids(*shape);
  m_settings = settings;
  m_modified = false;
  notify_observer(notice::content_reset);
}

void DrawModel::set_modified_flag(bool modified) {
  if (m_modified == modified)
    return;
  m_modified = modified;
  notify_observer(notice::modified_changed);
}

void DrawModel::set_page(const Rect& page) {
  m_settings.page = page.normalized();
  notify_observer(notice::settings_changed);
}

void DrawModel::set_margins(const Margins& margins) {
  m_settings.margins = margins;
  notify_observer(notice::settings_changed);
}

void DrawModel::set_grid(std::int32_t x, std::int32_t y) {
  m_settings.grid_x = std::max(0, x);
  m_settings.grid_y = std::max(0, y);
  notify_observer(notice::settings_changed);
}

void DrawModel::set_snap_to_grid(bool on) {
  m_settings.snap_to_grid = on;
  notify_observer(notice::settings_changed);
}

void DrawModel::set_caption(std::string caption) {
  m_settings.caption = std::move(caption);
  notify_observer(notice::settings_changed);
}

Point DrawModel::snap(Point p) const {
  if (!m_settings.snap_to_grid)
    return p;
  auto to_grid = [](std::int32_t v, std::int32_t step) {
    return step > 0 ? static_cast<std::int32_t>(std::lround(static_cast<double>(v) / step)) * step : v;
  };
  return {to_grid(p.x, m_settings.grid_x), to_grid(p.y, m_settings.grid_y)};
}

void DrawModel::add_observer(ModelObserver* observer) {
  if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
    m_observers.push_back(observer);
}

void DrawModel::remove_observer(ModelObserver* observer) { std::erase(m_observers, observer); }

void DrawModel::notify_observer(int code, Shape* shape) {
  // A copy: an observer may unregister while it is told.
  const std::vector<ModelObserver*> observers = m_observers;
  for (ModelObserver* observer : observers)
    observer->on_model_notice(code, shape);
}

namespace {

std::string first_free(const std::string& base, const std::set<std::string>& taken) {
  for (unsigned n = 1;; ++n) {
    std::string candidate = base + std::to_string(n);
    if (!taken.contains(candidate))
      return candidate;
  }
}

template <class Field>
std::set<std::string> all_texts(const std::vector<std::unique_ptr<Shape>>& shapes, Field field) {
  std::set<std::string> texts;
  for (const auto& shape : shapes)
    visit_tree(*shape, [&](Shape& s) { texts.insert(field(s.props())); });
  return texts;
}

} // namespace

std::string DrawModel::unique_name(const std::string& base) const {
  return first_free(base, all_texts(m_shapes, [](const ShapeProperties& p) { return p.name; }));
}

std::string DrawModel::unique_caption(const std::string& base) const {
  return first_free(base, all_texts(m_shapes, [](const ShapeProperties& p) { return p.caption; }));
}

void DrawModel::assign_ids(Shape& shape) {
  visit_tree(shape, [this](Shape& s) { s.set_id(m_next_id++); });
}

void DrawModel::place(std::unique_ptr<Shape> shape, std::size_t index) {
  Shape* placed = shape.get();
  m_shapes.insert(m_shapes.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_shapes.size())), std::move(shape));
  notify_observer(notice::shape_added, placed);
}

std::unique_ptr<Shape> DrawModel::take(ShapeId id, std::size_t* index) {
  for (std::size_t i = 0; i < m_shapes.size(); ++i)
    if (m_shapes[i]->id() == id) {
      std::unique_ptr<Shape> shape = std::move(m_shapes[i]);
      m_shapes.erase(m_shapes.begin() + static_cast<std::ptrdiff_t>(i));
      if (index)
        *index = i;
      notify_observer(notice::shape_removed, shape.get());
      return shape;
    }
  return nullptr;
}

} // namespace draw
