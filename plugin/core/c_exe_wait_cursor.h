#pragma once
// c_exe_wait_cursor: the host's wait cursor for the length of an operation that may take
// noticeable time. The host nests them; only the outermost pair switches the cursor.
// Without a host nothing happens.

class c_exe_interface_v01;

class c_exe_wait_cursor {
public:
  c_exe_wait_cursor();
  ~c_exe_wait_cursor();
  c_exe_wait_cursor(const c_exe_wait_cursor&) = delete;
  c_exe_wait_cursor& operator=(const c_exe_wait_cursor&) = delete;

private:
  c_exe_interface_v01* m_host;
};
