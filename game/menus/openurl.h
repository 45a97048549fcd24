// openurl: a link button's operation; the designer sets the link as the binding's argument.
#pragma once
#include <string>

#include "engine/core/component.h"

class openurl : public engine::Component {
    BUSLINE_COMPONENT(openurl)
public:
    /// Opens the link in the system's browser (http and https links only).
    void url(std::string link);
};
