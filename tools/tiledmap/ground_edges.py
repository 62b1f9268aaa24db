"""Which Ground tile each solid cell of a ground layer shows, from its neighbours.

Every chapter's ground tileset (Ground.tsj, Ground02.tsj, ...) numbers its tiles the same way,
so the choice is made in local tile ids and the caller adds the tileset's firstgid.

    choose_tiles(solid, band)      the tile of every cell (None for air)
    hud_band(solid)                the band mask of the maps drawn so far: the solid cells of
                                   the seven rows behind the HUD strip
    deep_inside(solid)             the band mask of a ground that is deep wherever no air is
                                   near: every solid cell with no open air among its eight
                                   neighbours (chapter 3's machine-room walls)
    deep_of(tileset)               the tileset's "deep" property: "band" (the default) or
                                   "inside"
    band_of(solid, deep)           the band mask that property asks for
    fit_layer(data, width, height, first_gid, deep)
                                   rechooses the tiles of one flat Tiled data list in place,
                                   for a layer painted with any Ground tile

A cell takes the face its open sides call for, in this order: a lit top where air is above,
a lit underside where air is below, a lit face on the side the air is (the right face first,
as the maps are drawn), else the plain fill. Where the air is both above (or below) and on one
side, the cell is the corner lit on both, so the top and the wall's face meet without a notch;
a cell closed on all four sides with air only at a corner (where a floor meets a wall rising
from it) is the inner corner lit in that nook. Band cells are the deep tile, with the lip on
the band's lowest cell of each column (for the HUD band) or on a deep cell under a lit one (for
a ground deep inside). The map's edges count as solid, so ground running off the map keeps its
fill.
"""

# Local tile ids, the same in every chapter's ground tileset.
FILL, TOP, BAND, BAND_EDGE, FACE_LEFT, FACE_RIGHT, UNDERSIDE, PLATES = range(8)
CORNER_TOP_LEFT, CORNER_TOP_RIGHT, CORNER_BOTTOM_LEFT, CORNER_BOTTOM_RIGHT = range(8, 12)
NOOK_TOP_LEFT, NOOK_TOP_RIGHT, NOOK_BOTTOM_LEFT, NOOK_BOTTOM_RIGHT = range(12, 16)

# Rows 0-5 lie behind the HUD, row 6 is the band's lower edge.
HUD_BAND_ROWS = 7

# A ground tileset's custom property "deep": how its maps lay the deep tile.
DEEP_BAND, DEEP_INSIDE = "band", "inside"


def _grid(solid):
    height = len(solid)
    width = len(solid[0]) if height else 0
    if any(len(row) != width for row in solid):
        raise ValueError("every row of the ground needs the same number of cells")

    def is_solid(c, r):
        return not (0 <= c < width and 0 <= r < height) or solid[r][c]

    return width, height, is_solid


def _face(is_solid, c, r):
    """The lit face, corner or nook of a solid cell that is not deep."""
    up, down = not is_solid(c, r - 1), not is_solid(c, r + 1)
    left, right = not is_solid(c - 1, r), not is_solid(c + 1, r)
    if up or down:
        if left != right:
            if up:
                return CORNER_TOP_LEFT if left else CORNER_TOP_RIGHT
            return CORNER_BOTTOM_LEFT if left else CORNER_BOTTOM_RIGHT
        return TOP if up else UNDERSIDE
    if right:
        return FACE_RIGHT
    if left:
        return FACE_LEFT
    for tile, dc, dr in ((NOOK_TOP_LEFT, -1, -1), (NOOK_TOP_RIGHT, 1, -1),
                         (NOOK_BOTTOM_LEFT, -1, 1), (NOOK_BOTTOM_RIGHT, 1, 1)):
        if not is_solid(c + dc, r + dr):
            return tile
    return FILL


def choose_tiles(solid, band=None, deep=DEEP_BAND):
    """The local tile id of each cell of `solid` (rows of bools, top row first), None for air.

    `band` has the same shape and marks the solid cells drawn deep; None means none. A band
    cell that is not solid is ignored. `deep` says where a band cell's lip goes: DEEP_BAND on
    the lowest cell of each column of the band, DEEP_INSIDE on a band cell under a lit one.
    """
    width, height, is_solid = _grid(solid)

    def is_band(c, r):
        return band is not None and 0 <= c < width and 0 <= r < height and \
            solid[r][c] and band[r][c]

    def lipped(c, r):
        if deep == DEEP_INSIDE:
            return r > 0 and solid[r - 1][c] and not is_band(c, r - 1)
        return not is_band(c, r + 1)

    tiles = []
    for r in range(height):
        row = []
        for c in range(width):
            if not solid[r][c]:
                row.append(None)
            elif is_band(c, r):
                row.append(BAND_EDGE if lipped(c, r) else BAND)
            else:
                row.append(_face(is_solid, c, r))
        tiles.append(row)
    return tiles


def hud_band(solid, rows=HUD_BAND_ROWS):
    """The band mask of a map whose top `rows` rows are the strip behind the HUD."""
    return [[cell and r < rows for cell in line] for r, line in enumerate(solid)]


def deep_inside(solid):
    """The band mask of a ground that is deep wherever no open air is among a cell's eight
    neighbours."""
    width, height, is_solid = _grid(solid)
    return [[solid[r][c] and all(is_solid(c + dc, r + dr) for dc in (-1, 0, 1)
                                 for dr in (-1, 0, 1))
             for c in range(width)] for r in range(height)]


def deep_of(tileset):
    """The tileset's "deep" property: DEEP_BAND unless it says DEEP_INSIDE."""
    for prop in tileset.get("properties", []):
        if prop.get("name") == "deep":
            if prop.get("value") not in (DEEP_BAND, DEEP_INSIDE):
                raise ValueError(f"the tileset's deep property is '{prop.get('value')}'; "
                                 f"it is '{DEEP_BAND}' or '{DEEP_INSIDE}'")
            return prop["value"]
    return DEEP_BAND


def band_of(solid, deep, band_rows=HUD_BAND_ROWS):
    return deep_inside(solid) if deep == DEEP_INSIDE else hud_band(solid, band_rows)


def fit_layer(data, width, height, first_gid, deep=DEEP_BAND, band_rows=HUD_BAND_ROWS):
    """Rechooses every solid tile of a flat Tiled layer `data` (0 is air) in place."""
    if len(data) != width * height:
        raise ValueError(f"a {width} x {height} layer needs {width * height} tiles, "
                         f"not {len(data)}")
    solid = [[data[r * width + c] != 0 for c in range(width)] for r in range(height)]
    tiles = choose_tiles(solid, band_of(solid, deep, band_rows), deep)
    for r, line in enumerate(tiles):
        for c, tile in enumerate(line):
            if tile is not None:
                data[r * width + c] = first_gid + tile
    return data
