// The NEXRAD Stage IV step: the shared step element of the gridded maps, read with every plain field.
#include "layers/grids/NexradSt4PrecipGridResult.h"

NexradSt4PrecipGridResult::~NexradSt4PrecipGridResult() = default;

QDataStream& operator<<(QDataStream& out, const NexradSt4PrecipGridResult& step)
{
    return out << static_cast<const GridResult&>(step);
}

QDataStream& operator>>(QDataStream& in, NexradSt4PrecipGridResult& step)
{
    readGridStep(in, step, GridStepPlainFields::All);
    return in;
}

QDataStream& operator<<(QDataStream& out, const QList<NexradSt4PrecipGridResult>& steps)
{
    writeGridSteps(out, steps);
    return out;
}

QDataStream& operator>>(QDataStream& in, QList<NexradSt4PrecipGridResult>& steps)
{
    readGridSteps(in, steps, GridStepPlainFields::All);
    return in;
}
