/*
 * Ties list membership to the enabled state; the destructor removes the entry again, so no
 * dangling pointer stays in the list.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderList.h"

namespace tw {

MeshRenderer::MeshRenderer() { mReceivesFrameCalls = false; }
MeshRenderer::~MeshRenderer() { RenderList<MeshRenderer>::Remove(this); }

void MeshRenderer::OnEnable() { RenderList<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { RenderList<MeshRenderer>::Remove(this); }

}  // namespace tw
