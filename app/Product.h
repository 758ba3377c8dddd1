#pragma once
// What the program tells the engine about itself at start-up; test and benchmark programs
// set the same, so their data folders and environment settings work alike.
#include "engine/core/Application.h"
#include "engine/core/ProductIdentity.h"

namespace blockbox {

inline engine::ProductIdentity Product() {
    engine::ProductIdentity product;
    product.name = "Blockbox";
    product.folderName = "blockbox";
    product.userAgent = "Blockbox";
    product.environmentPrefix = "BLOCKBOX";  // BLOCKBOX_DATA_DIR and the like
    return product;
}

inline void IntroduceProduct() {
    engine::Application::SetProduct(Product());
}

}  // namespace blockbox
