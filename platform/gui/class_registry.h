#pragma once
// Classes creatable by their run-time class name ("c_doc_para", "c_view_para", "ChildFrame"):
// document templates make documents, views and frames through these registries. One registry
// per base class and process. A module registers its classes while it is loaded, through a
// ClassRegistration object that takes them out again when the module goes.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace zov::gui {

class Document;
class View;
class ChildFrame;

template <class Base>
class ClassRegistry {
public:
  using Factory = std::function<std::unique_ptr<Base>()>;

  static ClassRegistry& instance();

  void add(const std::string& name, Factory factory) { m_factories[name] = std::move(factory); }
  void remove(std::string_view name) {
    if (auto it = m_factories.find(name); it != m_factories.end())
      m_factories.erase(it);
  }
  bool contains(std::string_view name) const { return m_factories.find(name) != m_factories.end(); }
  /// A new object of class name, or null when the name is unknown or the factory fails.
  std::unique_ptr<Base> create(std::string_view name) const {
    auto it = m_factories.find(name);
    return it == m_factories.end() ? nullptr : it->second();
  }

private:
  std::map<std::string, Factory, std::less<>> m_factories;
};

// The registries live in the layer's library, so every module sees the same ones.
extern template class ClassRegistry<Document>;
extern template class ClassRegistry<View>;
extern template class ClassRegistry<ChildFrame>;

// Registers class T (default-constructible, derived from Base) under name while it lives.
template <class Base, class T>
class ClassRegistration {
public:
  explicit ClassRegistration(std::string name) : m_name(std::move(name)) {
    ClassRegistry<Base>::instance().add(m_name, [] { return std::unique_ptr<Base>(new T()); });
  }
  ~ClassRegistration() { ClassRegistry<Base>::instance().remove(m_name); }
  ClassRegistration(const ClassRegistration&) = delete;
  ClassRegistration& operator=(const ClassRegistration&) = delete;

private:
  std::string m_name;
};

} // namespace zov::gui
