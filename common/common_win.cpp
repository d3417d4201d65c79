/*
 * Assignment copies the class's single value and returns the target.
 */
#include "common/common_win.h"

CZOV_CommonWin_Interface& CZOV_CommonWin_Interface::operator=(const CZOV_CommonWin_Interface& other) {
  m_value = other.m_value;
  return *this;
}
