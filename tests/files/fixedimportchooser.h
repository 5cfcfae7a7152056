#pragma once

// An import chooser for the order tests: it takes the texture and colour at
// the given list positions (nothing: the user cancelled), always a new client
// named "Petrov", and keeps what it was asked.

#include "files/import/importchooser.h"

#include <QList>
#include <QString>

#include <optional>

namespace filestest {

class FixedImportChooser : public vls::files::import::ImportChooser {
 public:
  std::optional<int> texture = 0, colour = 0;
  QList<vls::files::import::ReplacementRequest> asked;
  QString clientHeading;  // the heading of the client question

  std::optional<int> ChooseTexture(const vls::files::import::ReplacementRequest& r) override {
    asked << r;
    return texture;
  }
  std::optional<int> ChooseColour(const vls::files::import::ReplacementRequest& r) override {
    asked << r;
    return colour;
  }
  std::optional<vls::files::import::ClientChoice> ChooseClient(const vls::files::import::ClientRequest& r) override {
    clientHeading = r.heading;
    vls::files::import::ImportClientTexts typed;
    typed.nik = QStringLiteral("Petrov");
    return vls::files::import::ClientChoice{vls::files::import::ClientRequest::Page::NewClient, -1, typed};
  }
  bool UseExistingClient(const QString&, const QString&) override { return true; }
};

}  // namespace filestest
