/** `Address` record object: the postcode is normalised as it is typed. */
import { postcode } from "../formatters";
import { emptyAddress, type Address } from "../schemas/address";
import { TrackedRecord } from "../tracked-record";

export interface AddressObj extends Address {}

export class AddressObj extends TrackedRecord<Address> {
  constructor(address: Address = emptyAddress()) {
    super(address);
    this.formatField("postcode", postcode);
  }
}
