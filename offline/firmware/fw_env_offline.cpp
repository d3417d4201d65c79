/*
 * Answers the parameter engine's environment calls by composing a text and showing it in a message
 * box with an Ok button. Reports that carry a number share one helper for their layout, while
 * plain messages go to the box unchanged.
 */
#include "offline/firmware/fw_env_offline.h"

#include "platform/core/ui_port.h"

#include <string>

namespace fw {
namespace {

void show(std::string_view heading, std::string_view module, int number) {
  const std::string text =
      std::string(heading) + "\nFile " + std::string(module) + "\nLine " + std::to_string(number);
  zov::message_box(text, offline_box_caption, zov::mb::Ok);
}

} // namespace

void fw_env_offline::error_set(std::string_view module, int check) {
  show("WARNING!\n\nError Set:", module, check);
}

void fw_env_offline::error_abort(std::string_view module, int check) {
  show("A L E R T !\n\nError Abort:", module, check);
}

void fw_env_offline::plausibility_message() {
  message("Plausibility of value is not ok !\nChange to another value, please!");
}

void fw_env_offline::message(std::string_view text) {
  zov::message_box(text, offline_box_caption, zov::mb::Ok);
}

void fw_env_offline::trace(int, std::string_view) {}

uint16_t fw_env_offline::active_protection_set() {
  return 0;
}

void fw_env_offline::refuse(int service) {
  show("WARNING!\n\nFunktion not allowed in offline mode:", offline_stub_module, service);
}

} // namespace fw
