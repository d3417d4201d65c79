#pragma once
// The main program's documents and views: the connection overview (CHalvaneDoc with
// c_v_anschluss), and the three further templates' classes that no path of the program opens
// (measured values, parameters, digital inputs and outputs).

#include "platform/gui/document.h"
#include "platform/gui/view.h"

class QLabel;

// The connection overview's document: it holds no data.
class CHalvaneDoc : public zov::gui::Document {};

// The connection overview: a form with the connection picture (bitmap 19 of the language
// library; an empty picture area without it), titled "Schaubild".
class c_v_anschluss : public zov::gui::View {
  Q_OBJECT

public:
  c_v_anschluss();
  // Forgets the application's connection overview, so that the next request opens a new one.
  ~c_v_anschluss() override;

  void on_initial_update() override;

private:
  QLabel* m_picture;
};

class c_d_mess_1 : public zov::gui::Document {};
class c_d_para : public zov::gui::Document {};
class c_d_dig_io : public zov::gui::Document {};

// An empty form view; the three unused templates show nothing.
class c_v_form : public zov::gui::View {};
class c_v_mess : public c_v_form {};
class c_v_para : public c_v_form {};
class c_v_dig_io : public c_v_form {};

namespace halvane {

// Makes the document and view classes of the four templates and the program tree creatable
// by their names for the life of the process.
void register_classes();

} // namespace halvane
