/**
 * Product analytics. Nothing is loaded unless the build names a project key.
 * The visitor is identified by the signed-in user's uuid and forgotten at
 * sign-out; print pages capture nothing.
 */
import { analyticsHost, analyticsKey } from "../config";
import { isPrintPath } from "../router/route-match";
import { location } from "../router/navigation";
import { session } from "../session/session";

let started = false;

export async function startAnalytics(): Promise<void> {
  // Tested on the raw build variable so that builds without a key never ship the library.
  if (started || !import.meta.env.VITE_ANALYTICS_KEY) return;
  const key = analyticsKey();
  if (!key) return;
  started = true;
  const { default: posthog } = await import("posthog-js");
  posthog.init(key, {
    api_host: analyticsHost(),
    person_profiles: "identified_only",
    autocapture: false,
  });
  let identified = false;
  session.subscribe((record) => {
    const uuid = record?.user.uuid;
    if (uuid) {
      posthog.identify(uuid);
      identified = true;
    } else if (identified) {
      posthog.reset();
      identified = false;
    }
  });
  location.subscribe(({ path }) => {
    if (isPrintPath(path)) posthog.opt_out_capturing();
    else posthog.opt_in_capturing();
  });
}
