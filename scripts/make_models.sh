#!/usr/bin/env bash
# Rebuilds every model in content/models/ from its script in scripts/models/ (one per family), with
# Blender run headless, then laid out by gltfpack. The same script gives the same bytes, so a
# rebuild that changed nothing shows no difference in git. Needs Blender and gltfpack:
# scripts/setup.sh --models installs them.
#   scripts/make_models.sh            every family
#   scripts/make_models.sh trees      only scripts/models/trees.py
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v blender >/dev/null; then
  echo "make_models.sh needs Blender: run scripts/setup.sh --models" >&2
  exit 1
fi
if ! command -v gltfpack >/dev/null; then
  echo "make_models.sh needs gltfpack: run scripts/setup.sh --models" >&2
  exit 1
fi
out=content/models
mkdir -p "$out"
families=("$@")
if [ ${#families[@]} -eq 0 ]; then
  for f in scripts/models/*.py; do
    name=$(basename "$f" .py)
    [ "$name" = common ] || families+=("$name")
  done
fi
for name in "${families[@]}"; do
  script=scripts/models/$name.py
  [ -f "$script" ] || { echo "no model script $script" >&2; exit 2; }
  log=$(mktemp)
  # --factory-startup: no user preferences or add-ons change what is built.
  if ! blender --background --factory-startup --python-exit-code 1 --python "$script" -- "$out" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "make_models.sh: $script failed" >&2
    exit 1
  fi
  rm -f "$log"
  echo "built $name"
done
# gltfpack orders each mesh's vertices and indices for the vertex cache and lays the buffers out
# anew: the same meshes (named nodes kept, nothing quantised), a quarter smaller on the wire after
# compression. Not the character: it would resample the clips, whose timing the game relies on.
# The character's normals become bytes instead (already packed files stay as they are).
for name in "${families[@]}"; do
  file=$out/$(python3 -c 'import sys; print(sys.argv[1].capitalize())' "$name").glb
  if [ "$name" = character ]; then
    python3 scripts/pack_model_normals.py "$file"
  else
    gltfpack -noq -kn -km -i "$file" -o "$file.packed.glb" >/dev/null
    mv "$file.packed.glb" "$file"
  fi
done
