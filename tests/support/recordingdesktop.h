#pragma once
// The desktop of a document test: it remembers every document the program
// hands it and takes it (or, `works` false, has no program for it).

#include "documents/spreadsheet/documentservices.h"

#include <QString>
#include <QStringList>

namespace vls::test {

class RecordingDesktop : public vls::documents::DocumentDesktop {
 public:
  bool OpenDocument(const QString& path) override {
    opened.append(path);
    return works;
  }
  // The document handed last, empty when none was.
  QString last() const { return opened.isEmpty() ? QString() : opened.last(); }

  QStringList opened;
  bool works = true;
};

}  // namespace vls::test
