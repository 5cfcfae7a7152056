#pragma once
// The document templates that come with the program (resources of the
// documents_templates library): the work order, the full calculation, the
// act of acceptance, the warranty and the contract in Russian and English,
// накладная_потолок.xlsx, накладная_комплектующие.xlsx, счет_фактура.xlsx,
// торг12.xlsx.

#include <QString>

namespace vls::documents {

// The folder of the shipped templates (a resource folder).
QString ShippedTemplatesFolder();

}  // namespace vls::documents
