// The sample record of the Stiff pattern map; its only out-of-line member is
// the destructor, which anchors the record's virtual table here.
#include "layers/chemistry/SampleResultForStiffDiagram.h"

SampleResultForStiffDiagram::~SampleResultForStiffDiagram() = default;
