#pragma once
// The programs outside this one that tests read its files back with: a run
// of one and what it wrote, xmllint's verdict on an XML file, and the Python
// that carries the DXF reader.

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace vls::test {

inline bool HasTool(const char* tool) { return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(); }

struct ToolRun {
  int exitCode = -1;  // -1 also when the program did not start or crashed
  QByteArray out, err;
};

// `program` run with `args` to its end (a minute at most).
inline ToolRun RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
          p.readAllStandardError()};
}

// Whether xmllint finds the file at `path` well-formed; what it said when not.
inline ::testing::AssertionResult XmlLintAccepts(const QString& path) {
  const ToolRun lint = RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
  if (lint.exitCode == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "xmllint " << lint.exitCode << ": " << lint.err.toStdString();
}

// The Python that carries the packaged DXF reader, empty without one: the
// system's first, as a Python of its own earlier on the PATH may lack it.
inline QString PythonWithDxfReader() {
  for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")})
    if (RunTool(candidate, {QStringLiteral("-c"), QStringLiteral("import ezdxf")}).exitCode == 0) return candidate;
  return QString();
}

}  // namespace vls::test
