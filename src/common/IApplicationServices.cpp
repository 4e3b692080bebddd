/*
 * Keeps one process-wide pointer to the application's services, without owning the object.
 */
#include "common/IApplicationServices.h"

namespace {
IApplicationServices* services = nullptr;
}

IApplicationServices* IApplicationServices::Get() {
    return services;
}

void IApplicationServices::Set(IApplicationServices* s) {
    services = s;
}
