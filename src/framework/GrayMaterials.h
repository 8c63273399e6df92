// GrayMaterials: a level-finishing step for the UI. Greying a control (My::GrayUI) changes the
// material of its images, so every button image that shares the grey UI material gets a copy of
// its own; greying one button then leaves the others as they are.
#pragma once

class Material;
class MaterialStore;
class Scene;

// Every UI image below a button (inactive ones included) whose material is `gray` gets its own
// copy from `store`. Nothing to do without a grey material.
void GrayMaterials(Scene& scene, MaterialStore& store, const Material* gray);
