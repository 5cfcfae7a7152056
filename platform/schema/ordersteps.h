#pragma once

// The bits of the order row's integer column zakaz.steps: how far the order's
// drawing has come and two choices that change how it is built. Every reader
// and writer of the column takes the bits from here; the stored values are
// those of the column as other installations and exchange files hold them.

namespace vls {

struct OrderSteps {
  enum Bit : int {
    MaterialChosen = 1,        // texture and colour chosen; opens the construction tab when the tab follows the stages
    VertexCountGiven = 2,      // the outline's vertex count is given
    MeasurementsGiven = 4,     // measurements are given and are to be built (cut layout and mounting plan need it)
    DrawingBuilt = 8,          // the drawing was built once; its element records are applied
    CuttingAllowed = 16,       // the cutting tab is open; set together with DrawingBuilt
    CutAccepted = 32,          // the cut was accepted on the cutting tab; opens print, calculation and invoice
    CoordinatesKept = 64,      // the stored coordinates dkoord stand and are not solved again
    Printed = 256,             // the working drawing or the panels were printed
    RefineLayout = 2048,       // a solved layout is refined by the local search
    CurvedOutline = 4096,      // an outline of five or more vertices is one curve (the generated round outlines)
    OrthogonalOffsets = 8192,  // cut-out figures place their first vertices by offsets along and across the side

    // The state of a drawing that a tool has just replaced as a whole: the
    // stages up to cutting open, nothing accepted, coordinates to be solved.
    NewDrawing = MaterialChosen | VertexCountGiven | MeasurementsGiven | DrawingBuilt | CuttingAllowed,
    // The state of an imported drawing: every stage done, the cut accepted.
    ImportedDrawing = NewDrawing | CutAccepted,
  };
};

}  // namespace vls
