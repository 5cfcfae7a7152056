// Keeps the platform library non-empty while its layers grow.
namespace vls { int platformLibraryAnchor = 0; }
