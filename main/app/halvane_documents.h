#pragma once
// The main program's documents and views: the connection overview (CHalvaneDoc with
// c_v_anschluss), and the empty classes behind the three further templates that no path of
// the program opens.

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

// The document and the view of the three further templates (measured values, parameters,
// digital inputs and outputs: c_d_mess_1/c_v_mess, c_d_para/c_v_para, c_d_dig_io/c_v_dig_io).
// The program registers those templates under their names, but no command, tree item or host
// service opens them: everything the user reads about a relay is a window of the device
// plug-in (plugin/views, opened through the plug-in's own templates). So one empty document
// and one empty form stand behind all three names; no view of the plug-in belongs here.
class c_unopened_doc : public zov::gui::Document {};
class c_unopened_form : public zov::gui::View {};

namespace halvane {

// Makes the document and view classes of the four templates and the program tree creatable
// by their names for the life of the process.
void register_classes();

} // namespace halvane
