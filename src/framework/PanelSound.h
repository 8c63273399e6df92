// PanelSound: the sound of a panel the player opens or closes. Called just before the panel is
// shown or hidden; silent when it already is so (a second close, a refresh while open).
#pragma once

class GameObject;

void PanelSound(const GameObject& panel, bool show);
