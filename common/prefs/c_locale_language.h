#pragma once
// c_locale_language: the test whether the developer views are switched on.

class c_locale_language {
public:
  virtual ~c_locale_language();

  // 1 when the preference "xaj" holds exactly "xaj". A missing Prefs key is not created.
  int is_developer_mode() const;
};
