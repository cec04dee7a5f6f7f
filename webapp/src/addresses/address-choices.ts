/**
 * What an address form offers and what it clears when the user moves to another
 * country or region: a region that the new country lacks takes its city with it,
 * and a city that the new region lacks is dropped. Values that the user did not
 * touch are never cleared, so an old free-text region survives being looked at.
 */
import type { Choice, WorldData } from "./world-data";

export interface Place {
  country?: string | null;
  region?: string | null;
  city?: string | null;
}

function offers(choices: Choice[], value: string | null | undefined): boolean {
  return !!value && choices.some((choice) => choice.value === value);
}

/** The regions of the place's country; none without a country. */
export function regionChoices(world: WorldData | undefined, place: Place): Choice[] {
  return world && place.country ? world.regionsOf(place.country) : [];
}

/** The cities of the place's region; none without a country and a region. */
export function cityChoices(world: WorldData | undefined, place: Place): Choice[] {
  return world && place.country && place.region ? world.citiesOf(place.country, place.region) : [];
}

/** The place once the user has chosen `country`. */
export function withCountry<P extends Place>(place: P, country: string, world: WorldData): P {
  const next = { ...place, country };
  if (offers(regionChoices(world, next), place.region)) return next;
  return { ...next, region: "", city: "" };
}

/** The place once the user has chosen `region`. */
export function withRegion<P extends Place>(place: P, region: string, world: WorldData): P {
  const next = { ...place, region };
  if (offers(cityChoices(world, next), place.city)) return next;
  return { ...next, city: "" };
}
