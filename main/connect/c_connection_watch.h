#pragma once
// c_connection_watch: whether the relay of an online connection is still there, judged from
// one question a status poll: did the relay answer where the stored CAN identifiers point,
// and do they still point where the connection was made (c_rpc_loader::relay_answers)?
//
// A relay that stops answering (a restart, a lost cable, another CAN device number) is lost.
// Once it answers again, or answers on identifiers other than the connection's, the program
// connects anew, so that the plug-in reads the relay afresh. One that stays silent for
// PollsBeforeTelling polls is told to the user once; the watch goes on, and still reconnects
// when the relay answers.

class c_connection_watch {
public:
  enum class verdict {
    fine,       // the relay answers as before
    lost,       // it is silent: wait
    tell_lost,  // silent for PollsBeforeTelling polls: tell the user, once
    reconnect,  // it answers again, or elsewhere: connect anew
  };
  // Status polls of 2500 ms: a relay silent for 7.5 s has not just restarted.
  static constexpr int PollsBeforeTelling = 3;

  verdict follow(bool answered, bool moved);
  // A new connection: nothing is lost.
  void start_over() { m_silent_polls = 0; }
  bool lost() const { return m_silent_polls > 0; }

private:
  int m_silent_polls = 0;
};
