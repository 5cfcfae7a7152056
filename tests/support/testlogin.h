/*
 * Plays the user at the login dialogs: both kinds of question take the next Answer from one queue,
 * while what was shown and told gathers in public lists that a test reads afterwards.
 */
#pragma once

#include "app/shell/loginflow.h"
#include "texts/textid.h"

#include <QString>

#include <deque>
#include <initializer_list>
#include <utility>
#include <vector>

namespace vls::test {

struct Answer {
  const char* login;  // nullptr: the user cancels
  const char* password;
};

// Answers the dialog from a script and records what the user was shown.
class ScriptedPort : public vls::shell::LoginPort {
 public:
  explicit ScriptedPort(const std::vector<Answer>& answers) : m_answers(answers.begin(), answers.end()) {}
  // `ScriptedPort login{}` also lands here, there being no default constructor, and gets an empty
  // script.
  ScriptedPort(std::initializer_list<Answer> answers) : m_answers(answers.begin(), answers.end()) {}

  bool askLogin(QString& login, QString& password) override {
    // Noted before the answer overwrites them, so the box holds what the caller had filled in.
    boxes.push_back({login, password});
    // A script that has run out counts as a cancel.
    if (m_answers.empty()) return false;
    const Answer a = m_answers.front();
    m_answers.pop_front();
    if (!a.login) return false;
    login = QString::fromUtf8(a.login);
    password = QString::fromUtf8(a.password);
    return true;
  }
  void tell(vls::TextId text) override { told.push_back(text.number()); }
  void tellText(const QString& text) override { toldTexts.push_back(text); }
  bool askFirstAccount(QString& login, QString& password) override {
    ++firstAccountAsked;
    return askLogin(login, password);
  }

  std::vector<std::pair<QString, QString>> boxes;  // what the dialog showed each time
  std::vector<int> told;
  std::vector<QString> toldTexts;
  int firstAccountAsked = 0;

 private:
  std::deque<Answer> m_answers;
};

}  // namespace vls::test
