/*
 * Returns one function-local generator, built on first call and shared by every caller.
 */
#include "app/ProgramRandom.h"

QRandomGenerator& ProgramRandom()
{
    static QRandomGenerator generator;
    return generator;
}
