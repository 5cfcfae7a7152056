#pragma once
// The shipped report templates are resources under ":/templates", beside the
// document templates; linking this library brings them in.

namespace vls::documents::reports {

// True once the report templates are part of the program (a no-op that keeps
// the resource library linked).
bool ReportTemplatesLinked();

}  // namespace vls::documents::reports
