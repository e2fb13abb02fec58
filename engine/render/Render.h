#pragma once
// Everything of engine/render in one include.
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Effects.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/HumanoidFigure.h"
#include "engine/render/Texture.h"
#include "engine/render/VirtualCamera.h"
