#pragma once
// The common controls library's exported marker class. No deliverable uses it.

class CZOV_CommonWin_Interface {
public:
  CZOV_CommonWin_Interface() {}
  ~CZOV_CommonWin_Interface() {}
  CZOV_CommonWin_Interface& operator=(const CZOV_CommonWin_Interface& other);

  int m_value = 0;
};
